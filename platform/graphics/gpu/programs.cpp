/*
 * Builds GL programs from a material's shader text and makes them current for drawing. UseProgram
 * looks one up by source hash, keywords and variant; on a miss the source is assembled, compiled
 * and linked, and its uniforms are listed once, so that later calls only set values. The result
 * joins a list shared by the whole process, even after a failure, when its zero handle makes later
 * calls give up at once. ReleasePrograms takes entries out of that list.
 */
#include "platform/graphics/gpu/programs.h"

#include <algorithm>
#include <array>
#include <list>
#include <string>
#include <vector>

#include <GLES3/gl3.h>

#include "platform/core/console.h"
#include "platform/graphics/gpu/gl_context.h"
#include "platform/graphics/gpu/texture_store.h"
#include "platform/graphics/material.h"
#include "platform/graphics/texture.h"

namespace Platform
{
namespace
{

// Positions are in pixels of the picture and become clip coordinates from -1 to 1: at a width of
// 800, x = 200 gives 200 * 2 / 800 - 1 = -0.5. The attribute locations must match those that the
// painter describes for BatchVertex.
constexpr const char* VertexSource = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uPictureSize;
out vec2 vUv;
out vec4 vColor;

void main()
{
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition * 2.0 / uPictureSize - 1.0, 0.0, 1.0);
}
)";

// SampleMain multiplies straight or separate alpha into the colour, since the painter's default
// blend factors expect it premultiplied. The closing #line makes the compiler's messages count
// lines from the start of the shader's own text.
constexpr const char* FragmentPrologue = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
out vec4 oColor;
uniform sampler2D _MainTex;
uniform sampler2D _AlphaTex;

// Of the two mipmaps around the size on screen, take the larger.
const float MipmapBias = -0.5;

vec4 SampleMain(vec2 uv)
{
#if defined(VARIANT_UNTEXTURED)
    return vec4(1.0);
#else
    vec4 color = texture(_MainTex, uv, MipmapBias);
#if defined(SEPARATE_ALPHA_ENABLED)
    color = vec4(color.rgb, 1.0) * texture(_AlphaTex, uv, MipmapBias).r;
#elif defined(VARIANT_STRAIGHT_ALPHA)
    color.rgb *= color.a;
#endif
    return color;
#endif
}
#line 1
)";

// The shader's own text must define Shade(). A discarded pixel leaves the stencil buffer alone, so
// a mask drawn with the cutout variant counts only where it is at least half opaque.
constexpr const char* FragmentEpilogue = R"(
void main()
{
    oColor = Shade();
#if defined(VARIANT_CUTOUT)
    if (oColor.a < 0.5)
        discard;
#endif
}
)";

constexpr std::size_t MaxLogLength = 2048;
constexpr std::size_t MaxNameLength = 128;

struct Uniform
{
    ShaderProperty property;
    GLint location;
    GLenum type;
};

struct Program
{
    std::size_t sourceHash;
    std::vector<ShaderKeyword> keywords;
    ShaderVariant variant;
    GLuint handle = 0;
    GLint pictureSize = -1;
    std::vector<Uniform> uniforms;
};

// The #version line has to come first, and the defines before the prologue, whose #if lines read
// them.
std::string FragmentSource(const Material& material, ShaderVariant variant)
{
    std::string source = "#version 300 es\n";
    const auto define = [&source](const std::string& name, bool condition) {
        source += condition ? "#define " + name + " 1\n" : "";
    };
    for (const ShaderKeyword keyword : material.Keywords())
    {
        define(keyword.Name(), true);
    }
    define("VARIANT_STRAIGHT_ALPHA", variant.straightAlpha);
    define("VARIANT_UNTEXTURED", variant.untextured);
    define("VARIANT_CUTOUT", variant.cutout);
    return source + FragmentPrologue + material.GetShader().Source() + FragmentEpilogue;
}

/// Gives the compiler's messages.
std::string AttachStage(GLuint program, GLenum stage, const char* source)
{
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    std::array<char, MaxLogLength> log{};
    glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
    glAttachShader(program, shader);
    // GL only marks an attached shader for deletion, so it lives until its program is deleted.
    glDeleteShader(shader);
    return log.data();
}

void ListUniforms(Program& program)
{
    program.pictureSize = glGetUniformLocation(program.handle, "uPictureSize");
    GLint count = 0;
    glGetProgramiv(program.handle, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i)
    {
        std::array<char, MaxNameLength> name{};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program.handle, i, name.size(), nullptr, &size, &type, name.data());
        const GLint location = glGetUniformLocation(program.handle, name.data());
        // UseProgram sets the picture's size itself, and the main texture's sampler keeps its
        // initial value, unit 0, where the painter binds the batch's texture.
        if (location != program.pictureSize && std::string_view(name.data()) != Material::MainTextureName)
        {
            program.uniforms.push_back({name.data(), location, type});
        }
    }
}

Program Compile(const Material& material, ShaderVariant variant)
{
    Program program{material.GetShader().SourceHash(), material.Keywords(), variant, glCreateProgram()};
    std::string messages = AttachStage(program.handle, GL_VERTEX_SHADER, VertexSource);
    messages += AttachStage(program.handle, GL_FRAGMENT_SHADER, FragmentSource(material, variant).c_str());
    // A stage that didn't compile makes the link fail, so the link status alone decides, and the
    // messages of both stages go into the error.
    glLinkProgram(program.handle);
    GLint linked = GL_FALSE;
    glGetProgramiv(program.handle, GL_LINK_STATUS, &linked);
    if (linked)
    {
        ListUniforms(program);
        return program;
    }
    std::array<char, MaxLogLength> log{};
    glGetProgramInfoLog(program.handle, log.size(), nullptr, log.data());
    Console::Error("Can't compile the shader '" + material.GetShader().Name() + "': " + messages + log.data());
    glDeleteProgram(std::exchange(program.handle, 0));
    return program;
}

// A list, so that references to its programs stay valid while others are added.
std::list<Program>& Programs()
{
    static std::list<Program> programs;
    return programs;
}

std::size_t compiledCount = 0;

const Program& FindOrCompile(const Material& material, ShaderVariant variant)
{
    std::list<Program>& programs = Programs();
    const auto known = std::ranges::find_if(programs, [&](const Program& program) {
        // Shaders with the same text share programs, as the hash is compared and not the shader.
        // Keywords must match in order too.
        return program.sourceHash == material.GetShader().SourceHash() && program.variant == variant &&
               program.keywords == material.Keywords();
    });
    if (known != programs.end())
    {
        return *known;
    }
    ++compiledCount;
    return programs.emplace_back(Compile(material, variant));
}

// Writes into the current program, dropping the components that the type has no room for; an int
// is cut towards zero, so 2.7 gives 2. Uniforms of other types are left as they are.
void SetNumber(const Uniform& uniform, const Vector4& value)
{
    switch (uniform.type)
    {
    case GL_FLOAT:
        return glUniform1f(uniform.location, value.x);
    case GL_FLOAT_VEC2:
        return glUniform2f(uniform.location, value.x, value.y);
    case GL_FLOAT_VEC3:
        return glUniform3f(uniform.location, value.x, value.y, value.z);
    case GL_FLOAT_VEC4:
        return glUniform4f(uniform.location, value.x, value.y, value.z, value.w);
    case GL_INT:
        return glUniform1i(uniform.location, static_cast<GLint>(value.x));
    default:
        return;
    }
}

} // namespace

std::size_t CompiledProgramCount()
{
    return compiledCount;
}

void ReleasePrograms(const Shader& shader)
{
    // While the context is lent, the list is the other thread's too. A program compiled has a context to delete it in.
    GlContext::TakeBack();
    std::list<Program>& programs = Programs();
    const auto compiledFrom = [&shader](const Program& program) { return program.sourceHash == shader.SourceHash(); };
    if (std::ranges::none_of(programs, compiledFrom))
    {
        return;
    }
    for (const Program& program : programs)
    {
        // A failed program has no handle to delete, but its entry goes as well, so the next use
        // tries again and can log again.
        if (compiledFrom(program) && program.handle != 0)
        {
            glDeleteProgram(program.handle);
        }
    }
    programs.remove_if(compiledFrom);
}

bool UseProgram(const Material& material, ShaderVariant variant, Vector2 pictureSize)
{
    const Program& program = FindOrCompile(material, variant);
    if (program.handle == 0)
    {
        return false;
    }
    glUseProgram(program.handle);
    glUniform2f(program.pictureSize, pictureSize.x, pictureSize.y);
    GLint unit = 0;
    for (const Uniform& uniform : program.uniforms)
    {
        if (uniform.type != GL_SAMPLER_2D)
        {
            SetNumber(uniform, material.GetVector(uniform.property));
            continue;
        }
        const std::shared_ptr<Texture> texture = material.GetTexture(uniform.property);
        // The unit is chosen before Own runs, because Own may bind textures while it uploads and
        // would otherwise replace the one on unit 0. Counting up first gives two extra samplers
        // units 1 and 2.
        glActiveTexture(GL_TEXTURE0 + ++unit);
        glBindTexture(GL_TEXTURE_2D, TextureStore::Own(texture ? *texture : *Texture::White()));
        glUniform1i(uniform.location, unit);
    }
    glActiveTexture(GL_TEXTURE0);
    return true;
}

} // namespace Platform
