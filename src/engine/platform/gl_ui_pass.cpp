// The UI pass of the GL renderer: quads, pictures and text lines in back-to-front order, blended
// with premultiplied alpha, no depth test. Consecutive items that use the same texture go out in
// one draw call.
#include <GLES3/gl3.h>

#include <algorithm>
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

// A picture over a rect: stretched whole, fitted with its proportions, or sliced in nine.
void PushPicture(std::vector<float>& v, const UiDrawItem& item, const gl::Texture& tex) {
    const UiRect& r = item.rect;
    const float tw = static_cast<float>(tex.width), th = static_cast<float>(tex.height);
    // Borders wider than the picture cannot slice it; negative ones mean none.
    const float l = std::clamp(item.border.x, 0.0f, tw), b = std::clamp(item.border.y, 0.0f, th);
    const float rr = std::clamp(item.border.z, 0.0f, tw - l), t = std::clamp(item.border.w, 0.0f, th - b);
    if (l + rr + b + t <= 0) {
        if (item.preserveAspect) {
            const float s = std::min(r.width / tw, r.height / th);
            const float w = tw * s, h = th * s;
            const float x = r.x + (r.width - w) * 0.5f, y = r.y + (r.height - h) * 0.5f;
            PushQuad(v, x, y, x + w, y + h, 0, 0, 1, 1, item.color);
        } else {
            PushQuad(v, r.x, r.y, r.xMax(), r.yMax(), 0, 0, 1, 1, item.color);
        }
        return;
    }
    const float scale = item.borderScale > 0 ? item.borderScale : 1.0f;
    float L = l * scale, R = rr * scale, B = b * scale, T = t * scale;
    // A rect narrower than its two borders shrinks them together, so corners never overlap.
    if (L + R > r.width) {
        const float k = r.width / (L + R);
        L *= k, R *= k;
    }
    if (B + T > r.height) {
        const float k = r.height / (B + T);
        B *= k, T *= k;
    }
    const float xs[4] = {r.x, r.x + L, r.xMax() - R, r.xMax()};
    const float us[4] = {0, l / tw, 1 - rr / tw, 1};
    const float ys[4] = {r.y, r.y + B, r.yMax() - T, r.yMax()};
    const float vs[4] = {1, 1 - b / th, t / th, 0};  // v runs down the picture
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                PushQuad(v, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j + 1], us[i + 1], vs[j], item.color);
}

// Screen pixels one picture pixel covers at the least, along either axis, as PushPicture draws it.
float PictureScale(const UiDrawItem& item, const gl::Texture& tex) {
    const float tw = static_cast<float>(tex.width), th = static_cast<float>(tex.height);
    if (!(tw > 0) || !(th > 0)) return 0;
    const float stretch = std::min(item.rect.width / tw, item.rect.height / th);
    const bool sliced = item.border.x > 0 || item.border.y > 0 || item.border.z > 0 || item.border.w > 0;
    if (!sliced) return stretch;
    // The corners keep borderScale; the middle stretches at least as far as the whole.
    return std::min(stretch, item.borderScale > 0 ? item.borderScale : 1.0f);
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
    // Target pixels per UI pixel: text is rendered at the size it covers on the target, so it
    // stays sharp whatever the two sizes are.
    const float sx = static_cast<float>(width) / screenW, sy = static_cast<float>(height) / screenH;

    // Build every vertex first, then draw runs of one texture.
    // A run drawn no smaller than its picture samples without mipmaps: the same picture for a
    // third of the per-pixel work on a software rasteriser.
    struct Run {
        unsigned texture;
        size_t firstVertex, vertexCount;
        bool magnified;
    };
    std::vector<Run> runs;
    std::vector<float>& v = m.scratch;
    v.clear();
    auto addRun = [&](unsigned tex, size_t before, bool magnified = true) {
        const size_t first = before / kUiVertexFloats, count = v.size() / kUiVertexFloats - first;
        if (count == 0) return;
        if (!runs.empty() && runs.back().texture == tex && runs.back().magnified == magnified)
            runs.back().vertexCount += count;
        else runs.push_back({tex, first, count, magnified});
    };

    for (const UiDrawItem& item : ui.items) {
        if (!(item.color.a > 0)) continue;
        if (item.kind == UiDrawKind::Quad) {
            if (!(item.rect.width > 0) || !(item.rect.height > 0)) continue;
            const size_t before = v.size();
            const gl::Texture* tex = item.sprite.empty() ? nullptr : m.textures.Get(item.sprite);
            if (tex) {
                PushPicture(v, item, *tex);
                addRun(tex->id, before, PictureScale(item, *tex) * std::min(sx, sy) >= 1.0f);
            } else {
                PushQuad(v, item.rect.x, item.rect.y, item.rect.xMax(), item.rect.yMax(), 0, 0, 1, 1, item.color);
                addRun(m.whiteTexture, before);
            }
            continue;
        }
        if (item.text.empty() || !m.text.ready()) continue;
        const float px = item.fontSizePx * sy;
        const float skip = static_cast<float>(m.text.LineSkip(px)) / sy;
        std::vector<std::string_view> lines;
        std::string_view rest = item.text;
        for (;;) {
            const size_t nl = rest.find('\n');
            lines.push_back(rest.substr(0, nl));
            if (nl == std::string_view::npos) break;
            rest.remove_prefix(nl + 1);
        }
        const float total = skip * static_cast<float>(lines.size());
        const int row = Row(item.alignment), col = Column(item.alignment);
        float top = row == 0 ? item.rect.yMax()
                  : row == 1 ? item.rect.center().y + total * 0.5f
                             : item.rect.y + total;
        for (size_t i = 0; i < lines.size(); ++i, top -= skip) {
            const gl::TextLine* line = m.text.Line(std::string(lines[i]), px, frame_);
            if (!line) continue;
            const float w = static_cast<float>(line->width) / sx, h = static_cast<float>(line->height) / sy;
            float x = col == 0 ? item.rect.x : col == 1 ? item.rect.center().x - w * 0.5f : item.rect.xMax() - w;
            // Whole target pixels keep glyph edges sharp: one texel on one pixel.
            x = std::round(x * sx) / sx;
            const float y1 = std::round(top * sy) / sy;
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
    // Premultiplied colour in; destination alpha accumulates coverage so screenshots come out
    // opaque.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(m.ui.id());
    glUniform2f(m.uiU.screen, screenW, screenH);
    glUniform1i(m.uiU.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(m.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, m.uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
    if (!m.magnifySampler) {
        glGenSamplers(1, &m.magnifySampler);
        glSamplerParameteri(m.magnifySampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glSamplerParameteri(m.magnifySampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glSamplerParameteri(m.magnifySampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(m.magnifySampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    for (const Run& r : runs) {
        glBindSampler(0, r.magnified ? m.magnifySampler : 0);
        glBindTexture(GL_TEXTURE_2D, r.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(r.firstVertex), static_cast<GLsizei>(r.vertexCount));
        ++drawCalls_;
    }
    glBindSampler(0, 0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace engine
