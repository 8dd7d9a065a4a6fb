/*
 * Sets up the renderer's GL objects, runs a frame from draw lists to pixels, and frees everything
 * at the end. Create builds the programs first, then the buffers and the text and picture sources,
 * and hands out a renderer only when the GL part succeeded. Draw paints into whatever framebuffer
 * is bound when it is called, so DrawToImage binds its own target, calls Draw and reads the result
 * back. The world variants and Screenshot collect the draw lists and go through the same two
 * paths. The frame counter that Draw advances also dates the cache entries that it evicts
 * afterwards.
 */
#include "engine/platform/gl_renderer.h"

#include <GLES3/gl3.h>

#include <tuple>

#include "engine/core/log.h"
#include "engine/platform/gl_renderer_impl.h"
#include "engine/platform/gl_shaders.h"
#include "engine/platform/png_writer.h"
#include "engine/platform/ui_font.h"

namespace engine {

// Frames a mesh or a text line may go undrawn before its GPU copy is freed.
constexpr int64_t kKeepMeshFrames = 120;
constexpr int64_t kKeepTextFrames = 300;

// Handles still 0 were never created and are skipped, so this also cleans up after a Create that
// returned early. The programs and caches are members and are destroyed after this body, so they
// need the GL context too.
GlRenderer::Impl::~Impl() {
    if (particleVao) glDeleteVertexArrays(1, &particleVao);
    if (particleVbo) glDeleteBuffers(1, &particleVbo);
    if (instanceVbo) glDeleteBuffers(1, &instanceVbo);
    if (uiVao) glDeleteVertexArrays(1, &uiVao);
    if (uiVbo) glDeleteBuffers(1, &uiVbo);
    if (whiteTexture) glDeleteTextures(1, &whiteTexture);
    if (magnifySampler) glDeleteSamplers(1, &magnifySampler);
    if (skyVao) glDeleteVertexArrays(1, &skyVao);
    if (skyVbo) glDeleteBuffers(1, &skyVbo);
    if (sceneFbo) glDeleteFramebuffers(1, &sceneFbo);
    if (sceneColorRb) glDeleteRenderbuffers(1, &sceneColorRb);
    if (sceneDepthRb) glDeleteRenderbuffers(1, &sceneDepthRb);
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (colorRb) glDeleteRenderbuffers(1, &colorRb);
    if (depthRb) glDeleteRenderbuffers(1, &depthRb);
}

namespace {

// Creates an offscreen colour and depth target on first use and sizes it to width x height
// when its size (w x h) differs; leaves it bound.
void SizeTarget(unsigned& fbo, unsigned& color, unsigned& depth, int& w, int& h, int width, int height) {
    // The three handles are made together, so testing the framebuffer alone is enough.
    if (!fbo) {
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &color);
        glGenRenderbuffers(1, &depth);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    // The caller's w and h start at 0, so the first call with a real size always goes on to
    // allocate storage.
    if (w == width && h == height) return;
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    // Attaching comes after the binds above because a generated renderbuffer name becomes an
    // object only once it is bound.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    // The size is recorded without checking that the storage was obtained; both callers test the
    // framebuffer's completeness on every call.
    w = width;
    h = height;
}

}  // namespace

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete: unique_ptr cannot delete a type that is only
// forward-declared, as in the header.
GlRenderer::~GlRenderer() = default;

GlRenderer::Created GlRenderer::Create(const RendererOptions& options) {
    const GLubyte* version = glGetString(GL_VERSION);
    if (!version) return {nullptr, Status::Error("renderer: no current GL context")};
    GLint major = 0;
    // An older context does not know this query and leaves major at 0, which the test below
    // rejects.
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    if (major < 3)
        return {nullptr, Status::Error("renderer: OpenGL ES 3.0 is needed, the context is " +
                                       std::string(reinterpret_cast<const char*>(version)))};

    std::unique_ptr<GlRenderer> r(new GlRenderer());
    Impl& m = *r->impl_;
    // Both variants use the same vertex and fragment source and differ only in the head placed in
    // front of it.
    for (auto [program, head, name] : {std::tuple{&m.meshFlat, gl::kMeshFlat, "mesh (flat)"},
                                       std::tuple{&m.meshSmooth, gl::kMeshSmooth, "mesh (smooth)"}}) {
        const std::string vs = std::string(head) + gl::kMeshVertex, fs = std::string(head) + gl::kMeshFragment;
        if (Status s = program->program.Build(name, vs.c_str(), fs.c_str()); !s) return {nullptr, s};
        gl::Program& p = program->program;
        program->viewProjection = p.Uniform("uViewProjection");
        program->toLight = p.Uniform("uToLight");
        program->lightColor = p.Uniform("uLightColor");
        program->ambient = p.Uniform("uAmbient");
        program->eye = p.Uniform("uEye");
        program->fogColor = p.Uniform("uFogColor");
        program->fog = p.Uniform("uFog");
    }
    if (Status s = m.ui.Build("ui", gl::kUiVertex, gl::kUiFragment); !s) return {nullptr, s};
    if (Status s = m.sky.Build("sky", gl::kSkyVertex, gl::kSkyFragment); !s) return {nullptr, s};
    // The values are matched by position, so their order must follow the fields of skyU in Impl.
    m.skyU = {m.sky.Uniform("uRight"),  m.sky.Uniform("uUp"),      m.sky.Uniform("uForward"),
              m.sky.Uniform("uZenith"), m.sky.Uniform("uHorizon"), m.sky.Uniform("uBlend"),
              m.sky.Uniform("uBottom")};
    m.uiU = {m.ui.Uniform("uScreen"), m.ui.Uniform("uTexture")};

    glGenBuffers(1, &m.instanceVbo);
    glGenVertexArrays(1, &m.particleVao);
    glBindVertexArray(m.particleVao);
    glGenBuffers(1, &m.particleVbo);
    // An attribute pointer captures the array buffer bound at that moment, so the buffer is bound
    // before the layout is set, here and for the two vertex arrays below.
    glBindBuffer(GL_ARRAY_BUFFER, m.particleVbo);
    gl::SetVertexLayout();

    // The sky grid in clip space: two triangles a cell, row by row from the bottom.
    std::vector<float> skyCorners;
    skyCorners.reserve(gl::kSkyColumns * gl::kSkyRows * 12);
    // DrawSky skips the rows below the horizon by starting at a later vertex and drawing to the
    // end, which works only while rows are stored bottom first.
    for (int row = 0; row < gl::kSkyRows; ++row)
        for (int col = 0; col < gl::kSkyColumns; ++col) {
            const float x0 = -1.0f + 2.0f * static_cast<float>(col) / gl::kSkyColumns;
            // A cell's right edge is the same expression as its right neighbour's left edge, so
            // the two agree exactly and leave no gap. The first column starts at -1 and the last
            // ends at 1.
            const float x1 = -1.0f + 2.0f * static_cast<float>(col + 1) / gl::kSkyColumns;
            const float y0 = -1.0f + 2.0f * static_cast<float>(row) / gl::kSkyRows;
            const float y1 = -1.0f + 2.0f * static_cast<float>(row + 1) / gl::kSkyRows;
            skyCorners.insert(skyCorners.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
        }
    glGenVertexArrays(1, &m.skyVao);
    glBindVertexArray(m.skyVao);
    glGenBuffers(1, &m.skyVbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.skyVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(skyCorners.size() * sizeof(float)), skyCorners.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);

    glGenVertexArrays(1, &m.uiVao);
    glBindVertexArray(m.uiVao);
    glGenBuffers(1, &m.uiVbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.uiVbo);
    // Eight floats make 32 bytes a vertex: position at byte 0, uv at 8, colour at 16.
    const GLsizei stride = kUiVertexFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &m.whiteTexture);
    glBindTexture(GL_TEXTURE_2D, m.whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; with only level 0 present the texture would be
    // incomplete and would not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &m.maxTargetSize);
    // GL holds an error until it is read, so one check covers the buffer and texture calls above.
    if (GLenum err = glGetError(); err != GL_NO_ERROR)
        return {nullptr, Status::Error("renderer: GL error " + std::to_string(err) + " while setting up")};

    std::string fontPath = options.fontPath;
    if (fontPath.empty()) {
        const UiFont found = FindUiFont(options.contentDir);
        if (found.path.empty()) {
            r->fontStatus_ = Status::Error("text: no font: the content pack has no " + std::string(kPackFontFile) +
                                           " and fontconfig finds none (install fonts-dejavu-core); text is not drawn");
        } else {
            if (found.source != "content pack")
                Log::Info("text: the content pack has no " + std::string(kPackFontFile) + "; using " + found.path +
                          " (" + found.source + ")");
            fontPath = found.path;
        }
    }
    // A font that fails to open is reported through fontStatus_ only; Create still succeeds. A
    // path given in the options is used as is, with no fallback search.
    if (!fontPath.empty()) r->fontStatus_ = m.text.Open(fontPath);
    if (!options.contentDir.empty()) m.textures.SetRoot(options.contentDir);
    r->finishEachFrame_ = options.finishEachFrame;
    return {std::move(r), Status::Ok()};
}

void GlRenderer::Draw(const DrawList& scene, const UiDrawList& ui, int width, int height) {
    Stopwatch watch;
    // Advanced even for a frame with no area, which still evicts and adds a timing sample.
    ++frame_;
    drawCalls_ = 0;
    if (width > 0 && height > 0) {
        const SceneResolution res = scene.camera.present ? scene.camera.resolution : SceneResolution{};
        GLint target = 0;
        // Remembered because BindSceneTarget changes the binding, and the destination may be the
        // window or DrawToImage's target.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
        // A 960x540 scene at scale 0.5 in a 1920x1080 frame takes this branch; one as large as the
        // frame is drawn directly. BindSceneTarget comes last so that nothing is bound unless the
        // other conditions hold.
        if (res.scale < 1.0f && res.width > 0 && res.height > 0 && (res.width < width || res.height < height) &&
            BindSceneTarget(res.width, res.height)) {
            DrawScene(scene, res.width, res.height);
            DrawParticles(scene);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->sceneFbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(target));
            // Only colour is copied, as GL_LINEAR is not allowed for depth. The scissor test would
            // clip this copy, but DrawScene has turned it off.
            glBlitFramebuffer(0, 0, res.width, res.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        } else {
            // A failed BindSceneTarget can leave the scene target bound, so the destination is
            // bound again.
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
            DrawScene(scene, width, height);
            DrawParticles(scene);
        }
        DrawUi(ui, width, height);
    }
    // Runs after drawing, so meshes used in this frame carry its number and stay. At frame 500 a
    // mesh last drawn in frame 380 is kept and one from 379 is freed.
    impl_->meshes.Evict(frame_, kKeepMeshFrames);
    impl_->text.Evict(frame_, kKeepTextFrames);
    glBindVertexArray(0);
    if (finishEachFrame_) glFinish();
    lastFrameSeconds_ = watch.Seconds();
    stats_.Add(lastFrameSeconds_);
}

RgbaImage GlRenderer::DrawToImage(const DrawList& scene, const UiDrawList& ui, int width, int height) {
    Impl& m = *impl_;
    if (width < 1 || height < 1 || width > m.maxTargetSize || height > m.maxTargetSize) return {};
    // Read before the target is bound: the framebuffer to go back to.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    SizeTarget(m.fbo, m.colorRb, m.depthRb, m.fboW, m.fboH, width, height);
    RgbaImage out;
    // An incomplete target leaves the image empty, and the previous framebuffer is still restored
    // below.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        Draw(scene, ui, width, height);
        out = ReadPixels(width, height);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return out;
}

bool GlRenderer::BindSceneTarget(int width, int height) {
    Impl& m = *impl_;
    // Refused before anything is bound or resized; Draw then renders the scene at full size
    // instead.
    if (width > m.maxTargetSize || height > m.maxTargetSize) return false;
    SizeTarget(m.sceneFbo, m.sceneColorRb, m.sceneDepthRb, m.sceneW, m.sceneH, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, m.sceneFbo);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

RgbaImage GlRenderer::ReadPixels(int width, int height) const {
    if (width < 1 || height < 1) return {};
    RgbaImage img(width, height);
    std::vector<uint8_t> rows(img.rgba.size());
    // Pixels are 4 bytes, so rows aligned to 4 have no padding and fit the stride used below.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL reads bottom row first; images store the top row first.
    const size_t stride = static_cast<size_t>(width) * 4;
    // With height 3, image row 0 comes from GL row 2, row 1 from row 1 and row 2 from row 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(rows.data() + static_cast<size_t>(height - 1 - y) * stride, stride,
                    img.rgba.data() + static_cast<size_t>(y) * stride);
    return img;
}

void GlRenderer::DrawWorld(World& world, int width, int height) {
    // C++ leaves open which of the two lists is collected first, so neither may depend on the
    // other.
    Draw(CollectDrawList(world, width, height), CollectUiDrawList(world, width, height), width, height);
}

RgbaImage GlRenderer::DrawWorldToImage(World& world, int width, int height) {
    return DrawToImage(CollectDrawList(world, width, height), CollectUiDrawList(world, width, height), width,
                       height);
}

Status GlRenderer::Screenshot(World& world, int width, int height, const std::filesystem::path& file) {
    // DrawToImage returns the same empty image for a bad size and an unusable target; testing the
    // size first lets the message tell them apart.
    if (width < 1 || height < 1 || width > impl_->maxTargetSize || height > impl_->maxTargetSize)
        return Status::Error("screenshot " + file.string() + ": size " + std::to_string(width) + "x" +
                             std::to_string(height) + " is outside 1.." + std::to_string(impl_->maxTargetSize));
    const RgbaImage img = DrawWorldToImage(world, width, height);
    if (img.empty()) return Status::Error("screenshot " + file.string() + ": the offscreen target is not usable");
    return WritePng(file, img);
}

size_t GlRenderer::cachedMeshCount() const { return impl_->meshes.size(); }
uint64_t GlRenderer::meshUploads() const { return impl_->meshes.uploads(); }
size_t GlRenderer::cachedTextCount() const { return impl_->text.size(); }
size_t GlRenderer::cachedTextureCount() const { return impl_->textures.size(); }
void GlRenderer::SetContentRoot(const std::filesystem::path& root) { impl_->textures.SetRoot(root); }

}  // namespace engine
