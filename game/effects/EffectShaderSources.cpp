/*
 * Builds the GLSL fragment source of an effect from shared text pieces, and for the effects that
 * depend on one texel alone also the equivalent colour matrix. Both public functions choose by
 * comparing the identifier with ShaderManager's constants. The two paths repeat the same numbers,
 * once as shader text and once as floats, so a changed factor must be changed in both or the
 * effect looks different depending on how it is drawn.
 */
#include "effects/EffectShaderSources.h"

#include <sstream>

#include "effects/ShaderManager.h"

namespace {

void writeHeader(std::ostringstream& source) {
    source << "#ifdef GL_ES\n"
              "precision mediump float;\n"
              "#endif\n"
              "uniform sampler2D u_texture;\n"
              "varying vec2 v_texCoord;\n"
              "varying vec4 v_fragmentColor;\n";
}

void writeTexelLookup(std::ostringstream& source) {
    source << "    vec4 col = texture2D(u_texture, v_texCoord);\n";
}

std::string scaledColourSource(const char* factor) {
    std::ostringstream source;
    writeHeader(source);
    source << "void main() {\n";
    writeTexelLookup(source);
    source << "    gl_FragColor = vec4(col.r * " << factor << ", col.g * " << factor << ", col.b * " << factor
           << ", col.a);\n"
              "}\n";
    return source.str();
}

// The identifier is the literal of the weight vector.
std::string greySource(const std::string& id) {
    std::ostringstream source;
    writeHeader(source);
    source << "void main() {\n";
    writeTexelLookup(source);
    // The identifier brings its own parentheses, so "(0.1, 0.1, 0.1)" becomes vec3(0.1, 0.1, 0.1).
    // An identifier of any other shape would give source that does not compile.
    source << "    float grey = dot(col.rgb, vec3" << id << ");\n"
           << "    gl_FragColor = vec4(grey, grey, grey, col.a"
           << (id == ShaderManager::EFFECT_COLOR_GRAY_ALPHA ? "*0.3" : "")
           << ");\n"
              "}\n";
    return source.str();
}

std::string sephiaSource() {
    std::ostringstream source;
    writeHeader(source);
    source << "void main() {\n";
    writeTexelLookup(source);
    source << "    float grey = dot(col.rgb, vec3(0.299, 0.587, 0.114));\n"
              "    gl_FragColor = vec4(grey * 1.2, grey * 1.0, grey * 0.8, col.a);\n"
              "}\n";
    return source.str();
}

// GLSL ES 1.00 has no array initialisers, so the weights are written into the sum one sample at a time.
std::string blurSource() {
    // A 5 x 5 kernel written row by row, heaviest at the centre with 41. The weights add up to
    // 273, the divisor used below, so an area of one colour keeps its brightness; changing a
    // weight means changing the divisor too.
    static constexpr int WEIGHTS[25] = {1,  4, 7, 4,  1,  4,  16, 26, 16, 4, 7, 26, 41,
                                        26, 7, 4, 16, 26, 16, 4,  1,  4,  7, 4, 1};
    std::ostringstream source;
    writeHeader(source);
    source << "uniform vec2 tcOffset[25];\n"
              "void main() {\n"
              "    vec4 sum = vec4(0.0);\n";
    for (int i = 0; i < 25; ++i) {
        // The ".0" completes the integer weight to a float literal, 41 becoming 41.0, since a vec4
        // cannot be multiplied by an int in GLSL ES 1.00.
        source << "    sum += texture2D(u_texture, v_texCoord + tcOffset[" << i << "]) * " << WEIGHTS[i]
               << ".0;\n";
    }
    source << "    gl_FragColor = sum / 273.0;\n"
              "}\n";
    return source.str();
}

engine::ColourMatrix scaled(float factor) {
    engine::ColourMatrix matrix;
    for (int i = 0; i < 3; ++i) matrix.rows[i][i] = factor;
    matrix.rows[3][3] = 1.f;
    return matrix;
}

// Every colour channel the weighted sum of the texel's, times its own factor.
engine::ColourMatrix weighted(float r, float g, float b, const float (&factors)[3], float alpha) {
    // A row is an output channel and a column an input channel. With the SEPIA factors, the red
    // row is 1.2 times the weights and the blue row 0.8 times, so a grey sum of 0.5 comes out as
    // 0.6, 0.5, 0.4.
    engine::ColourMatrix matrix;
    for (int i = 0; i < 3; ++i) {
        matrix.rows[i][0] = r * factors[i];
        matrix.rows[i][1] = g * factors[i];
        matrix.rows[i][2] = b * factors[i];
    }
    matrix.rows[3][3] = alpha;
    return matrix;
}

constexpr float GREY[3] = {1.f, 1.f, 1.f};
constexpr float SEPIA[3] = {1.2f, 1.f, 0.8f};

}  // namespace

// The same colours as the sources above, as matrices.
std::optional<engine::ColourMatrix> effectColourMatrix(const std::string& id) {
    if (id == ShaderManager::EFFECT_COLOR_DUSK) return scaled(0.7f);
    if (id == ShaderManager::EFFECT_COLOR_HIGHLIGHT) return scaled(1.5f);
    if (id == ShaderManager::EFFECT_COLOR_GRAY) return weighted(0.299f, 0.587f, 0.114f, GREY, 1.f);
    if (id == ShaderManager::EFFECT_COLOR_GRAY_ALPHA) return weighted(0.1f, 0.1f, 0.1f, GREY, 0.3f);
    if (id == ShaderManager::EFFECT_COLOR_GRAY_LIGHT) return weighted(0.588f, 0.588f, 0.588f, GREY, 1.f);
    if (id == ShaderManager::EFFECT_COLOR_BLACK) return weighted(0.f, 0.f, 0.f, GREY, 1.f);
    // With weights of 255, a single channel at 1/255 already sums to 1, so any texel that is not
    // pure black turns white once the output is clamped.
    if (id == ShaderManager::EFFECT_COLOR_WHITE) return weighted(255.f, 255.f, 255.f, GREY, 1.f);
    if (id == ShaderManager::EFFECT_SEPHIA) return weighted(0.299f, 0.587f, 0.114f, SEPIA, 1.f);
    return std::nullopt;
}

std::string effectFragmentSource(const std::string& id) {
    if (id == ShaderManager::EFFECT_COLOR_DUSK) return scaledColourSource("0.7");
    if (id == ShaderManager::EFFECT_COLOR_HIGHLIGHT) return scaledColourSource("1.5");
    // These identifiers double as shader text, so one builder serves all five.
    for (const std::string* grey :
         {&ShaderManager::EFFECT_COLOR_GRAY, &ShaderManager::EFFECT_COLOR_GRAY_ALPHA,
          &ShaderManager::EFFECT_COLOR_GRAY_LIGHT, &ShaderManager::EFFECT_COLOR_BLACK,
          &ShaderManager::EFFECT_COLOR_WHITE}) {
        if (id == *grey) return greySource(id);
    }
    if (id == ShaderManager::EFFECT_SEPHIA) return sephiaSource();
    if (id == ShaderManager::EFF) return blurSource();
    return {};
}
