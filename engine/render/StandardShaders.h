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

// The standard vertex stage plus "a_textureUnit", the texture unit the quad samples, handed on as
// "v_textureUnit" (GL ES 2 cannot index samplers by a varying, so the fragment stage branches on it).
inline constexpr const char* MULTI_TEXTURE_VERTEX = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
attribute float a_textureUnit;
uniform mat4 u_modelViewProjection;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
varying mediump float v_textureUnit;
void main() {
    gl_Position = u_modelViewProjection * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
    v_textureUnit = a_textureUnit;
}
)";

}  // namespace engine::shaders
