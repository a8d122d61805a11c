/*
 * Assembles GLSL fragment sources as text, one for each effect identifier it recognises.
 * effectFragmentSource compares the identifier and picks a builder; the builders share the header
 * and, apart from the blur, one texel lookup into col, which their colour formulas then read.
 * Nothing is compiled here, so a mistake in the text shows only when a program is built from it.
 */
#include "effects/EffectShaderSources.h"

#include <sstream>

#include "effects/ShaderManager.h"
#include "engine/render/StandardShaders.h"

namespace {

void writeHeader(std::ostringstream& source) {
    source << "#ifdef GL_ES\n"
              "precision mediump float;\n"
              "#endif\n"
              "uniform sampler2D u_texture;\n"
           << engine::shaders::TEXTURE_COORDINATE_VARYING << "varying vec4 v_fragmentColor;\n";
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
    // The identifier brings its own parentheses, so "(0, 0, 0)" completes vec3(0, 0, 0) and turns
    // each texel black. Weights of 255 lift a channel of just 1/255 to full white.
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
    // The rows of five add up to 17, 66, 107, 66 and 17, which makes the 273 of the final
    // division. An evenly coloured area thus keeps its colour; a changed weight needs a changed
    // divisor.
    static constexpr int WEIGHTS[25] = {1,  4, 7, 4,  1,  4,  16, 26, 16, 4, 7, 26, 41,
                                        26, 7, 4, 16, 26, 16, 4,  1,  4,  7, 4, 1};
    std::ostringstream source;
    writeHeader(source);
    source << "uniform vec2 tcOffset[25];\n"
              "void main() {\n"
              "    vec4 sum = vec4(0.0);\n";
    for (int i = 0; i < 25; ++i) {
        // The appended ".0" turns 41 into 41.0, because GLSL ES 1.00 does not convert an int to a
        // float by itself.
        source << "    sum += texture2D(u_texture, v_texCoord + tcOffset[" << i << "]) * " << WEIGHTS[i]
               << ".0;\n";
    }
    source << "    gl_FragColor = sum / 273.0;\n"
              "}\n";
    return source.str();
}

}  // namespace

std::string effectFragmentSource(const std::string& id) {
    if (id == ShaderManager::EFFECT_COLOR_DUSK) return scaledColourSource("0.7");
    if (id == ShaderManager::EFFECT_COLOR_HIGHLIGHT) return scaledColourSource("1.5");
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
