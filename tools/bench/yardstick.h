#pragma once

#include "platform/graphics/gpu/painter.h"
#include "platform/graphics/material.h"
#include "platform/graphics/render/frame_recorder.h"
#include "platform/graphics/render_target.h"
#include "platform/graphics/screen.h"
#include "platform/time/clock.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <vector>

// What the renderer's frame times are compared with.
namespace Bench
{

using namespace Platform;

/// The rectangles that are on the screen now, already on the GPU, in one draw call from one texture.
class ReadyMadeBatch
{
public:
    ReadyMadeBatch()
    {
        FrameRecorder recorder;
        recorder.Record(target.Width(), target.Height());
        Batcher batcher;
        batcher.Build(recorder.Commands(), target.Area(), target.Area());
        texture = batcher.Batches()[1].key.texture;
        indexCount = static_cast<GLsizei>(batcher.Indices().size());

        glGenVertexArrays(1, &vertexArray);
        glBindVertexArray(vertexArray);
        glGenBuffers(2, buffers);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, batcher.Vertices().size_bytes(), batcher.Vertices().data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, batcher.Indices().size_bytes(), batcher.Indices().data(), GL_STATIC_DRAW);
        DescribeBatchVertex();
    }

    ~ReadyMadeBatch()
    {
        glDeleteBuffers(2, buffers);
        glDeleteVertexArrays(1, &vertexArray);
    }

    void Draw()
    {
        target.Bind();
        UseProgram(*Material::Default(), {}, Screen::Size());
        glBindVertexArray(vertexArray);
        glBindTexture(GL_TEXTURE_2D, texture);
        glEnable(GL_BLEND);
        glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
        glFinish();
    }

private:
    RenderTarget target{Screen::Width(), Screen::Height()};
    GLuint vertexArray = 0;
    GLuint buffers[2]{};
    GLuint texture = 0;
    GLsizei indexCount = 0;
};

/// The median of what it has timed, which a busy machine disturbs less than the mean.
class Timings
{
public:
    template <class F>
    void Time(F action)
    {
        const double start = Clock::HardwareSeconds();
        action();
        seconds.push_back(Clock::HardwareSeconds() - start);
    }

    double MedianMilliseconds()
    {
        std::ranges::sort(seconds);
        return seconds[seconds.size() / 2] * 1000;
    }

private:
    std::vector<double> seconds;
};

} // namespace Bench
