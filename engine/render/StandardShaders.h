#pragma once

namespace engine::shaders {

// Transforms "a_position" by the model-view-projection matrix and hands "a_color" and
// "a_texCoord" to the fragment stage as "v_fragmentColor" and "v_texCoord".
inline constexpr const char* POSITION_TEXTURE_COLOR_VERTEX = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_modelViewProjection;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_modelViewProjection * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// Texture times vertex colour; both premultiplied, so the product is too.
inline constexpr const char* POSITION_TEXTURE_COLOR_FRAGMENT = R"(
precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";

// The inputs and outputs of the batch program's vertex stage: the standard ones plus "a_textureUnit",
// the texture unit the quad samples, and "a_effect", the colour effect it is drawn with (GL ES 2
// cannot index samplers by a varying, so the fragment stage branches on the unit). The colour goes
// on as the rows of a matrix applied to the texel.
inline constexpr const char* BATCH_VERTEX_HEAD = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
attribute float a_textureUnit;
attribute float a_effect;
uniform mat4 u_modelViewProjection;
varying mediump vec4 v_red, v_green, v_blue, v_alpha;
varying mediump vec2 v_texCoord;
varying mediump float v_textureUnit;
)";

}  // namespace engine::shaders
