#pragma once

namespace engine::shaders {

// The fragment stage's texture coordinate: highp where the GPU offers it there, since a 16-bit
// mediump coordinate on a large page lands up to a texel away from where it should. Where it does
// not, pages are kept small enough for mediump (TexturePages::choosePageSide).
#define KORVALO_TEXTURE_COORDINATE_VARYING \
    "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"  \
    "varying highp vec2 v_texCoord;\n"     \
    "#else\n"                              \
    "varying mediump vec2 v_texCoord;\n"   \
    "#endif\n"
inline constexpr const char* TEXTURE_COORDINATE_VARYING = KORVALO_TEXTURE_COORDINATE_VARYING;

// Transforms "a_position" by the model-view-projection matrix and hands "a_color" and
// "a_texCoord" to the fragment stage as "v_fragmentColor" and "v_texCoord".
inline constexpr const char* POSITION_TEXTURE_COLOR_VERTEX = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_modelViewProjection;
varying lowp vec4 v_fragmentColor;
varying highp vec2 v_texCoord;
void main() {
    gl_Position = u_modelViewProjection * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// Texture times vertex colour; both premultiplied, so the product is too.
inline constexpr const char* POSITION_TEXTURE_COLOR_FRAGMENT =
    "precision mediump float;\n"
    "varying vec4 v_fragmentColor;\n" KORVALO_TEXTURE_COORDINATE_VARYING R"(uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";

#undef KORVALO_TEXTURE_COORDINATE_VARYING

}  // namespace engine::shaders
