// The UI pass of the GL renderer: quads and text lines in back-to-front order, alpha blended,
// no depth test. Consecutive items that use the same texture go out in one draw call.
#include <GLES3/gl3.h>

#include <cmath>
#include <string_view>

#include "engine/platform/gl_renderer_impl.h"

namespace engine {
namespace {

void PushQuad(std::vector<float>& v, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
              float v1, const Color& c) {
    // Two triangles; (u0, v0) is the texel at the top-left corner (x0, y1).
    const float q[6][4] = {{x0, y1, u0, v0}, {x0, y0, u0, v1}, {x1, y0, u1, v1},
                           {x0, y1, u0, v0}, {x1, y0, u1, v1}, {x1, y1, u1, v0}};
    for (const auto& p : q) v.insert(v.end(), {p[0], p[1], p[2], p[3], c.r, c.g, c.b, c.a});
}

int Column(TextAlignment a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAlignment a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

}  // namespace

void GlRenderer::DrawUi(const UiDrawList& ui, int width, int height) {
    Impl& m = *impl_;
    if (ui.items.empty()) return;
    // The UI covers the whole target; its own screen size scales it when the two differ.
    const float screenW = ui.screenWidth > 0 ? static_cast<float>(ui.screenWidth) : static_cast<float>(width);
    const float screenH = ui.screenHeight > 0 ? static_cast<float>(ui.screenHeight) : static_cast<float>(height);

    // Build every vertex first, then draw runs of one texture.
    struct Run {
        unsigned texture;
        size_t firstVertex, vertexCount;
    };
    std::vector<Run> runs;
    std::vector<float>& v = m.scratch;
    v.clear();
    auto addRun = [&](unsigned tex, size_t before) {
        const size_t first = before / kUiVertexFloats, count = v.size() / kUiVertexFloats - first;
        if (count == 0) return;
        if (!runs.empty() && runs.back().texture == tex) runs.back().vertexCount += count;
        else runs.push_back({tex, first, count});
    };

    for (const UiDrawItem& item : ui.items) {
        if (!(item.color.a > 0)) continue;
        if (item.kind == UiDrawKind::Quad) {
            if (!(item.rect.width > 0) || !(item.rect.height > 0)) continue;
            const size_t before = v.size();
            PushQuad(v, item.rect.x, item.rect.y, item.rect.xMax(), item.rect.yMax(), 0, 0, 1, 1, item.color);
            addRun(m.whiteTexture, before);
            continue;
        }
        if (item.text.empty() || !m.text.ready()) continue;
        const int skip = m.text.LineSkip(item.fontSizePx);
        std::vector<std::string_view> lines;
        std::string_view rest = item.text;
        for (;;) {
            const size_t nl = rest.find('\n');
            lines.push_back(rest.substr(0, nl));
            if (nl == std::string_view::npos) break;
            rest.remove_prefix(nl + 1);
        }
        const float total = static_cast<float>(skip) * static_cast<float>(lines.size());
        const int row = Row(item.alignment), col = Column(item.alignment);
        float top = row == 0 ? item.rect.yMax()
                  : row == 1 ? item.rect.center().y + total * 0.5f
                             : item.rect.y + total;
        for (size_t i = 0; i < lines.size(); ++i, top -= static_cast<float>(skip)) {
            const gl::TextLine* line = m.text.Line(std::string(lines[i]), item.fontSizePx, frame_);
            if (!line) continue;
            const float w = static_cast<float>(line->width), h = static_cast<float>(line->height);
            float x = col == 0 ? item.rect.x : col == 1 ? item.rect.center().x - w * 0.5f : item.rect.xMax() - w;
            // Whole pixels keep glyph edges sharp.
            x = std::round(x);
            const float y1 = std::round(top);
            const size_t before = v.size();
            PushQuad(v, x, y1 - h, x + w, y1, 0, 0, 1, 1, item.color);
            addRun(line->texture, before);
        }
    }
    if (runs.empty()) return;

    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Straight alpha in; destination alpha accumulates coverage so screenshots come out opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(m.ui.id());
    glUniform2f(m.uiU.screen, screenW, screenH);
    glUniform1i(m.uiU.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(m.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, m.uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
    for (const Run& r : runs) {
        glBindTexture(GL_TEXTURE_2D, r.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(r.firstVertex), static_cast<GLsizei>(r.vertexCount));
        ++drawCalls_;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace engine
