/*
 * Holds the GLSL ES 3.00 text of the renderer's programs: surfaces in a full and a low-quality
 * form, shadow depth, the full-screen sky, bloom, blur and composite steps, particles and the UI.
 * Snippets used by several shaders are string macros joined to the raw text by the C++ compiler,
 * so a change to one reaches each shader that includes it. A vertex shader's outputs must match,
 * by name and type, the inputs of the fragment shader it is linked with. The two low-quality
 * bodies are completed at run time, when a prefix picks where point lights are computed.
 */
#include "platform/render/ShaderSources.h"

#include <string>

// Fog modes shared by the surface and particle shaders: 0 off, 1 linear, 2 exponential, 3 squared.
#define WICKMAW_FOG_GLSL                                                                                     \
    "uniform int uFogMode;\n"                                                                                \
    "uniform vec3 uFogParams; // start, end, density\n"                                                      \
    "uniform vec3 uFogColor;\n"                                                                              \
    "float FogFactor(float d) {\n"                                                                           \
    "    if (uFogMode == 1) return clamp((d - uFogParams.x) / max(uFogParams.y - uFogParams.x, 1e-5), 0.0, " \
    "1.0);\n"                                                                                                \
    "    if (uFogMode == 2) return 1.0 - exp(-uFogParams.z * d);\n"                                          \
    "    if (uFogMode == 3) { float f = uFogParams.z * d; return 1.0 - exp(-f * f); }\n"                     \
    "    return 0.0;\n"                                                                                      \
    "}\n"

// The vertex attributes of an instanced surface: position, normal, uv, colour, then the model matrix.
#define WICKMAW_SURFACE_INPUTS_GLSL             \
    "layout(location = 0) in vec3 aPosition;\n" \
    "layout(location = 1) in vec3 aNormal;\n"   \
    "layout(location = 2) in vec2 aUv;\n"       \
    "layout(location = 3) in vec4 aColor;\n"    \
    "layout(location = 4) in vec4 aModel0;\n"   \
    "layout(location = 5) in vec4 aModel1;\n"   \
    "layout(location = 6) in vec4 aModel2;\n"   \
    "layout(location = 7) in vec4 aModel3;\n"

// Box-mapped coordinates of `p` on the face `normal` points out of.
#define WICKMAW_BOX_UV_GLSL                            \
    "vec2 BoxUv(vec3 p, vec3 normal) {\n"              \
    "    vec3 a = abs(normal);\n"                      \
    "    if (a.x >= a.y && a.x >= a.z) return p.zy;\n" \
    "    if (a.y >= a.z) return p.xz;\n"               \
    "    return p.xy;\n"                               \
    "}\n"

// A surface's texture coordinates: its own, or box-mapped.
#define WICKMAW_SURFACE_UV_GLSL                      \
    WICKMAW_BOX_UV_GLSL                              \
    "vec2 SurfaceUv() {\n"                           \
    "    if (uBoxMapped == 0) return vUv;\n"         \
    "    return BoxUv(vBoxPos, vBoxNormal);\n"       \
    "}\n"

// The model matrix arrives per instance as four columns, in locations 4 to 7. Normals go through
// the inverse transpose, which keeps them perpendicular under uneven scale: with a scale of (2, 1,
// 1) the normal (1, 1, 0) turns toward (0.5, 1, 0), where the plain matrix would tilt it to (2, 1,
// 0). The normal offset goes only into the shadow lookup, so gl_Position and the drawn shape are
// not affected by it.
const char* ShaderSources::SurfaceVertex() {
    // The length of a matrix column is the scale along that axis, whatever the rotation. A unit
    // cube stretched to 4 along x thus gets box coordinates from -2 to 2 there, times uTexScale,
    // so the texture repeats instead of stretching. The box normal stays in the object's frame,
    // and BoxUv compares just the sizes of its parts: x wins a tie, then y.
    return "#version 300 es\n" WICKMAW_SURFACE_INPUTS_GLSL R"(uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uTexScale;
uniform float uNormalOffset;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadowPos;
out vec3 vBoxPos;
out vec3 vBoxNormal;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 n = normalize(transpose(inverse(mat3(model))) * aNormal);
    vWorldPos = world.xyz;
    vNormal = n;
    vUv = aUv * uTexScale;
    // The object's own frame at world scale, for box-mapped textures.
    vBoxPos = aPosition * vec3(length(aModel0.xyz), length(aModel1.xyz), length(aModel2.xyz)) * uTexScale;
    vBoxNormal = aNormal;
    vColor = aColor;
    // Pushing the lookup out along the normal keeps lit faces free of shadow acne.
    vShadowPos = uLightViewProj * vec4(world.xyz + n * uNormalOffset, 1.0);
    gl_Position = uViewProj * world;
}
)";
}

// Light is summed as ambient, sun, gloss and up to eight point lights, then multiplied by the
// albedo; fog and emission come last, and full fog still lets 40% of the emission through. Unlit
// surfaces skip the sum but keep fog and emission. Points outside the sun's shadow map count as
// lit. With a shadow distance of 100 the shadow keeps its strength up to 85, has half of it at
// 92.5 and none at 100. Where ambient volumes overlap, the darkest multiplier is taken, not the
// product.
const char* ShaderSources::SurfaceFragment() {
    // A point light fades to exactly zero at its range: at half the range t is 0.5, so 0.75
    // squared over 2 leaves about 0.28. Its shadow matrices lie six to a slot, in the order +x,
    // -x, +y, -y, +z, -z, so slot 1 facing -y reads entry 9, and the array of 12 has room for
    // slots 0 and 1. The shadow lookup is offset along the face normal and not the detail normal,
    // so the normal map's bumps do not shift it.
    return "#version 300 es\n"
           "precision highp float;\n"
           "precision highp sampler2DShadow;\n" WICKMAW_FOG_GLSL R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadowPos;
in vec3 vBoxPos;
in vec3 vBoxNormal;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uMainTex;
uniform sampler2D uNormalMap;
uniform int uBoxMapped;
uniform int uNormalMapped;
uniform float uGloss;   // 0 matte .. 1 polished
uniform int uLit;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform int uShadows;
uniform float uShadowStrength;
uniform float uShadowDistance;
uniform sampler2DShadow uShadowMap;
uniform int uPointCount;
uniform vec4 uPointPosRange[8];
uniform vec3 uPointColor[8];
uniform int uPointShadowSlot[8]; // -1 for a light without a shadow
uniform mat4 uPointShadowFaces[12];
uniform float uPointShadowTexel;
uniform sampler2DShadow uPointShadowMap;
uniform vec3 uCameraPos;
uniform int uVolumeCount;
uniform vec3 uVolumeMin[4];
uniform vec3 uVolumeMax[4];
uniform vec3 uVolumeScale[4]; // ambient, sun, edge depth
out vec4 fragColor;

// Ambient (x) and sun (y) multipliers at this point: dimmed inside buildings, full on their outer faces.
vec2 Indoors() {
    vec2 k = vec2(1.0);
    for (int i = 0; i < 4; ++i) {
        if (i >= uVolumeCount) break;
        vec3 d = min(vWorldPos - uVolumeMin[i], uVolumeMax[i] - vWorldPos);
        float inside = clamp(min(d.x, min(d.y, d.z)) / uVolumeScale[i].z, 0.0, 1.0);
        k = min(k, mix(vec2(1.0), uVolumeScale[i].xy, inside));
    }
    return k;
}

float Shadow(float ndotl, float viewDistance) {
    if (uShadows == 0) return 1.0;
    vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = 0.0008 + 0.0015 * (1.0 - ndotl);
    float lit = texture(uShadowMap, vec3(p.xy, p.z - bias));
    // Fade out toward the edge of the shadow distance rather than cutting off.
    float fade = clamp((uShadowDistance - viewDistance) / (0.15 * uShadowDistance), 0.0, 1.0);
    return mix(1.0, lit, uShadowStrength * fade);
}

// How much of a point light reaches here past its casters: the cube face the light looks along toward
// this point, the lookup pushed out along the normal by about a texel at this distance.
float PointShadow(int slot, vec3 lightPos, float d, vec3 n) {
    vec3 v = vWorldPos + n * (d * uPointShadowTexel * 1.5) - lightPos;
    vec3 a = abs(v);
    int face = a.x >= a.y && a.x >= a.z ? (v.x >= 0.0 ? 0 : 1) : (a.y >= a.z ? (v.y >= 0.0 ? 2 : 3) : (v.z >= 0.0 ? 4 : 5));
    vec4 c = uPointShadowFaces[slot * 6 + face] * vec4(lightPos + v, 1.0);
    vec3 p = c.xyz / c.w * 0.5 + 0.5;
    if (p.z >= 1.0) return 1.0;
    return texture(uPointShadowMap, vec3(p.xy, p.z - 0.0004));
}

// Box mapping: the face's dominant axis in the object's frame picks the plane the texture lies in.
)" WICKMAW_SURFACE_UV_GLSL R"(
vec4 Albedo(vec2 uv, float dist) {
    vec4 c = texture(uMainTex, uv);
    if (uNormalMapped != 0 && uBoxMapped != 0) {
        // The normal map's alpha is a plain mottle: stretched, it breaks up the repeat seen from afar;
        // shrunk, it keeps grain on a surface up close.
        c.rgb *= 0.7 + 0.6 * texture(uNormalMap, uv * 0.23 + 0.37).a;
        float near = 1.0 - smoothstep(1.5, 5.0, dist);
        if (near > 0.0) c.rgb *= mix(1.0, 0.8 + 0.4 * texture(uNormalMap, uv * 5.3 + 0.61).a, near);
    }
    return c;
}

// The normal map's tangent frame from the screen-space change of position and uv.
vec3 DetailNormal(vec3 n, vec2 uv) {
    if (uNormalMapped == 0) return n;
    vec3 dp1 = dFdx(vWorldPos), dp2 = dFdy(vWorldPos);
    vec2 duv1 = dFdx(uv), duv2 = dFdy(uv);
    vec3 dp2perp = cross(dp2, n), dp1perp = cross(n, dp1);
    vec3 t = dp2perp * duv1.x + dp1perp * duv2.x;
    vec3 b = dp2perp * duv1.y + dp1perp * duv2.y;
    float scale = inversesqrt(max(max(dot(t, t), dot(b, b)), 1e-20));
    // The frame above holds for a right-handed screen basis; our world is left-handed, so it turns over.
    if (dot(cross(dp1, dp2), n) < 0.0) scale = -scale;
    vec3 m = texture(uNormalMap, uv).xyz * 2.0 - 1.0;
    return normalize(mat3(t * scale, b * scale, n) * m);
}

// A highlight of the sun or moon on glossy surfaces (metal, oiled wood), tinted by the albedo.
float Gloss(vec3 n, vec3 toCamera) {
    if (uGloss <= 0.0 || dot(n, uToSun) <= 0.0) return 0.0;
    float ndoth = max(dot(n, normalize(uToSun + normalize(toCamera))), 0.0);
    return uGloss * 3.0 * pow(ndoth, 8.0 + 56.0 * uGloss);
}

void main() {
    vec2 uv = SurfaceUv();
    vec3 toCamera = uCameraPos - vWorldPos;
    float dist = length(toCamera);
    vec4 albedo = uColor * vColor * Albedo(uv, dist);
    vec3 color = albedo.rgb;
    if (uLit != 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 faceNormal = n;
        n = DetailNormal(n, uv);
        vec3 ambient = n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y)
                                  : mix(uAmbientEquator, uAmbientGround, -n.y);
        float ndotl = max(dot(n, uToSun), 0.0);
        vec2 indoors = Indoors();
        vec3 light = ambient * indoors.x + uSunColor * (ndotl * Shadow(ndotl, dist) * indoors.y);
        light += uSunColor * Gloss(n, toCamera) * indoors.y;
        for (int i = 0; i < 8; ++i) {
            if (i >= uPointCount) break;
            vec3 l = uPointPosRange[i].xyz - vWorldPos;
            float d = length(l);
            float t = d / uPointPosRange[i].w;
            float atten = clamp(1.0 - t * t, 0.0, 1.0);
            atten = atten * atten / (1.0 + 4.0 * t * t);
            if (uPointShadowSlot[i] >= 0 && atten > 0.0)
                atten *= PointShadow(uPointShadowSlot[i], uPointPosRange[i].xyz, d, faceNormal);
            light += uPointColor[i] * max(dot(n, l / max(d, 1e-4)), 0.0) * atten;
        }
        color = albedo.rgb * light;
    }
    float fog = FogFactor(dist);
    color = mix(color, uFogColor, fog) + uEmission * (1.0 - 0.6 * fog);
    fragColor = vec4(color, albedo.a);
}
)";
}

// Low quality's surfaces. The sun or moon, the ambient and the fog vary slowly over a face, so they are
// worked out per vertex; the point lights too where WICKMAW_POINTS_PER_VERTEX is defined (fine meshes, and
// surfaces no point light reaches), else per pixel.
#define WICKMAW_POINT_LIGHTS_GLSL                                                                \
    "uniform int uPointCount;\n"                                                                 \
    "uniform vec4 uPointPosRange[8];\n"                                                          \
    "uniform vec3 uPointColor[8];\n"                                                             \
    "vec3 PointLight(vec3 p, vec3 n) {\n"                                                        \
    "    vec3 light = vec3(0.0);\n"                                                              \
    "    for (int i = 0; i < 8; ++i) {\n"                                                        \
    "        if (i >= uPointCount) break;\n"                                                     \
    "        vec3 l = uPointPosRange[i].xyz - p;\n"                                              \
    "        float d = length(l);\n"                                                             \
    "        float t = d / uPointPosRange[i].w;\n"                                               \
    "        float atten = clamp(1.0 - t * t, 0.0, 1.0);\n"                                      \
    "        atten = atten * atten / (1.0 + 4.0 * t * t);\n"                                     \
    "        light += uPointColor[i] * max(dot(n, l / max(d, 1e-4)), 0.0) * atten;\n"            \
    "    }\n"                                                                                    \
    "    return light;\n"                                                                        \
    "}\n"

namespace {

// The vertex stage cannot know which side of a triangle will be seen, so it lights both, and the
// fragment stage picks one with gl_FrontFacing. There is no #version line here because the
// accessors below put it in front. This path has no shadows, ambient volumes, gloss or normal map.
// The box projection is chosen per vertex, so corners of one triangle with different dominant
// normal axes would get coordinates from different planes and smear the texture between them.
constexpr const char* kSurfaceLowVertexBody =
    WICKMAW_SURFACE_INPUTS_GLSL WICKMAW_FOG_GLSL WICKMAW_POINT_LIGHTS_GLSL WICKMAW_BOX_UV_GLSL R"(uniform mat4 uViewProj;
uniform float uTexScale;
uniform int uBoxMapped;
uniform vec3 uCameraPos;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform vec3 uToSun;
uniform vec3 uSunColor;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vFrontLight;
out vec3 vBackLight;
out float vFog;
// Hemisphere ambient and the sun or moon on the side facing `n`.
vec3 SkyLight(vec3 n) {
    vec3 ambient = n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
    return ambient + uSunColor * max(dot(n, uToSun), 0.0);
}
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 n = normalize(transpose(inverse(mat3(model))) * aNormal);
    vWorldPos = world.xyz;
    vNormal = n;
    vec3 boxPos = aPosition * vec3(length(aModel0.xyz), length(aModel1.xyz), length(aModel2.xyz)) * uTexScale;
    // Box-mapped on the vertex's face (a face's corners share its normal).
    vUv = uBoxMapped == 0 ? aUv * uTexScale : BoxUv(boxPos, aNormal);
    vColor = aColor;
    vFrontLight = SkyLight(n);
    vBackLight = SkyLight(-n);
#ifdef WICKMAW_POINTS_PER_VERTEX
    vFrontLight += PointLight(world.xyz, n);
    vBackLight += PointLight(world.xyz, -n);
#endif
    vFog = FogFactor(length(uCameraPos - world.xyz));
    gl_Position = uViewProj * world;
}
)";

// The integer precision has to be stated: ints default to mediump in a fragment shader and highp
// in a vertex shader, and uPointCount, declared in both stages, must have the same precision or
// the program does not link. The same goes for the float uniforms the stages share. The normal is
// normalized again per pixel because interpolation between vertices shortens it, and it is negated
// on back faces to match the choice of vBackLight.
constexpr const char* kSurfaceLowFragmentBody = "precision highp float;\nprecision highp int;\n" WICKMAW_POINT_LIGHTS_GLSL R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vFrontLight;
in vec3 vBackLight;
in float vFog;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uFogColor;
uniform sampler2D uMainTex;
uniform int uLit;
out vec4 fragColor;
void main() {
    vec4 albedo = uColor * vColor * texture(uMainTex, vUv);
    vec3 color = albedo.rgb;
    if (uLit != 0) {
        vec3 light = gl_FrontFacing ? vFrontLight : vBackLight;
#ifndef WICKMAW_POINTS_PER_VERTEX
        light += PointLight(vWorldPos, gl_FrontFacing ? normalize(vNormal) : -normalize(vNormal));
#endif
        color = albedo.rgb * light;
    }
    color = mix(color, uFogColor, vFog) + uEmission * (1.0 - 0.6 * vFog);
    fragColor = vec4(color, albedo.a);
}
)";

// The #version directive must come before anything else in a shader, so any define has to follow
// it, as in the second prefix.
constexpr const char* kVersion = "#version 300 es\n";
constexpr const char* kPointsPerVertex = "#version 300 es\n#define WICKMAW_POINTS_PER_VERTEX\n";

} // namespace

// The bodies are pointers, not literals, so the text is joined at run time. The static string is
// built on the first call and lives until the program ends, which keeps the returned pointer valid
// for callers.
const char* ShaderSources::SurfaceLowVertex() {
    static const std::string text = std::string(kVersion) + kSurfaceLowVertexBody;
    return text.c_str();
}

// Goes with SurfaceLowVertex: without the define, this stage adds the point lights for each pixel.
const char* ShaderSources::SurfaceLowFragment() {
    static const std::string text = std::string(kVersion) + kSurfaceLowFragmentBody;
    return text.c_str();
}

// Both stages of a program must come from the same pair. This vertex shader with
// SurfaceLowFragment would add the point lights twice, while SurfaceLowVertex with the vertex-lit
// fragment shader would leave them out.
const char* ShaderSources::SurfaceLowVertexLitVertex() {
    static const std::string text = std::string(kPointsPerVertex) + kSurfaceLowVertexBody;
    return text.c_str();
}

// Here PointLight is still declared but not called, as the interpolated light already contains the
// point lights.
const char* ShaderSources::SurfaceLowVertexLitFragment() {
    static const std::string text = std::string(kPointsPerVertex) + kSurfaceLowFragmentBody;
    return text.c_str();
}

// Reads the position and instance matrix from the same locations as the surface shaders, so a
// mesh's vertex layout also serves for depth. No normal offset is applied here; the surface shader
// shifts its lookup instead.
const char* ShaderSources::ShadowVertex() {
    return R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
}
)";
}

// Writes no colour, since the rasterizer fills the depth by itself. The empty stage is still
// needed because an OpenGL ES 3.0 program does not link without a fragment shader.
const char* ShaderSources::ShadowFragment() {
    return R"(#version 300 es
precision mediump float;
void main() {}
)";
}

// Makes one triangle that covers the screen from the vertex number alone, so no vertex attributes
// are read. Vertices 0, 1 and 2 land on (-1, -1), (3, -1) and (-1, 3); the parts past 1 are
// clipped, and within the screen vUv runs from 0 to 1. Unlike a quad, it has no diagonal seam
// where pixels are shaded twice.
const char* ShaderSources::FullscreenVertex() {
    // With z equal to w the triangle lies on the far plane, so a less-or-equal depth test would
    // pass it just where the buffer still holds the far value.
    return R"(#version 300 es
out vec2 vNdc;
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";
}

// Each pixel's view direction is rebuilt from the camera axes, and its height y picks the
// gradient. Above the horizon a sharpness of 4 is already 94% of the way to the top colour at y =
// 0.5; below it the ground colour is reached at y = -0.25. The dot product is clamped before acos
// because rounding can push it just past 1, which would give an undefined angle. At night uToSun
// is the direction of the moon, whose disc is mixed over the stars so they do not shine through
// it.
const char* ShaderSources::SkyFragment() {
    // Stars come from cutting the direction, scaled by 220, into unit cells and hashing each cell,
    // so they stay in place as the camera turns. The density is the share of cells with a star:
    // 0.01 lights about one in a hundred. They fade in between y = 0 and 0.25. The shimmer
    // multiplies the heading by whole numbers, 90 and 37, so the waves meet without a seam where
    // atan jumps from pi to -pi.
    return R"(#version 300 es
precision highp float;
in vec2 vNdc;
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec2 uTanHalf; // x: tan(fov/2) * aspect, y: tan(fov/2)
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform float uSharpness;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform float uSunSize;  // radians
uniform float uSunGlow;
uniform int uNight;
uniform vec3 uMoonColor;
uniform float uMoonSize; // radians
uniform float uStarDensity;
uniform float uStarBrightness;
uniform vec3 uFogColor;
uniform float uFogBlend;
uniform float uShimmer;
uniform float uTime;
out vec4 fragColor;

float Hash(vec3 p) {
    p = fract(p * vec3(0.1031, 0.1030, 0.0973));
    p += dot(p, p.yxz + 33.33);
    return fract((p.x + p.y) * p.z);
}

void main() {
    vec3 dir = normalize(uForward + vNdc.x * uTanHalf.x * uRight + vNdc.y * uTanHalf.y * uUp);
    float y = dir.y;
    vec3 color;
    if (y >= 0.0) {
        color = mix(uHorizon, uTop, 1.0 - pow(1.0 - y, uSharpness));
    } else {
        color = mix(uHorizon, uGround, clamp(sqrt(-y * 4.0), 0.0, 1.0));
    }
    float s = dot(dir, uToSun);
    float angle = acos(clamp(s, -1.0, 1.0));
    if (uNight == 0) {
        float disc = 1.0 - smoothstep(uSunSize * 0.85, uSunSize, angle);
        float glow = uSunGlow * (pow(max(s, 0.0), 48.0) + 0.25 * pow(max(s, 0.0), 6.0));
        color += uSunColor * (glow + disc * 1.5);
    } else {
        if (uStarDensity > 0.0 && y > 0.0) {
            vec3 q = dir * 220.0;
            vec3 cell = floor(q);
            float h = Hash(cell);
            if (h < uStarDensity) {
                vec3 jitter = vec3(Hash(cell + 7.1), Hash(cell + 3.7), Hash(cell + 1.3)) - 0.5;
                vec3 star = cell + 0.5 + jitter * 0.6;
                float d = length(q - star);
                float b = (1.0 - smoothstep(0.08, 0.22, d)) * (0.4 + 0.6 * Hash(cell + 9.2));
                color += vec3(b * uStarBrightness * smoothstep(0.0, 0.25, y));
            }
        }
        float disc = 1.0 - smoothstep(uMoonSize * 0.9, uMoonSize, angle);
        float glow = 0.15 * pow(max(s, 0.0), 64.0);
        color = mix(color, uMoonColor, disc) + uMoonColor * glow;
    }
    if (uFogBlend > 0.0) {
        // Below the horizon, and a band above it, is all fog; in the heat the band's edge wavers.
        float ripple = 0.0;
        if (uShimmer > 0.0 && y < uFogBlend * 2.0) {
            float heading = atan(dir.z, dir.x);
            ripple = uShimmer * sin(heading * 90.0 + uTime * 2.3) * sin(heading * 37.0 - uTime * 1.7);
        }
        color = mix(color, uFogColor, 1.0 - smoothstep(0.0, uFogBlend, y + ripple));
    }
    fragColor = vec4(color, 1.0);
}
)";
}

// Positions are already in world space, so there is no model matrix. Location 1, the normal in the
// surface layout, is left unused; uv and colour keep the same numbers as there.
const char* ShaderSources::ParticleVertex() {
    return R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorldPos;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorldPos = aPosition;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";
}

// The round shape comes from the distance to the quad's centre and needs no texture: opacity is
// full up to 0.2 of the radius and zero from 1.0 on, so the corners at 1.41 vanish. A halo instead
// adds a small core to a wide falloff: 1.0 at the centre, 0.125 at half the radius.
const char* ShaderSources::ParticleFragment() {
    // Additive particles fade toward black in fog, since adding the fog colour would brighten the
    // scene behind them. Their colour is already multiplied by the opacity, and the alpha of 1
    // keeps a blend by source alpha from applying it again. Blended particles move toward the fog
    // colour and keep their own opacity.
    return "#version 300 es\n"
           "precision mediump float;\n" WICKMAW_FOG_GLSL R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorldPos;
uniform vec3 uCameraPos;
uniform int uAdditive;
uniform int uHalo; // a light's halo: a glow falling off from a bright core, and fog dims it to half at most
uniform vec3 uLight; // ambient and sun for alpha-blended particles (smoke, dust); additive ones glow
out vec4 fragColor;
void main() {
    float r = length(vUv * 2.0 - 1.0);
    float a = 1.0 - smoothstep(0.2, 1.0, r);
    float fog = FogFactor(length(uCameraPos - vWorldPos));
    if (uHalo != 0) {
        float edge = max(1.0 - r, 0.0);
        a = 0.5 * edge * edge + 0.5 * (1.0 - smoothstep(0.0, 0.3, r));
        fog *= 0.5;
    }
    if (uAdditive != 0) {
        fragColor = vec4(vColor.rgb * vColor.a * a * (1.0 - fog), 1.0);
    } else {
        fragColor = vec4(mix(vColor.rgb * uLight, uFogColor, fog), vColor.a * a);
    }
}
)";
}

// Keeps what is brighter than the threshold, with a soft start. At a threshold of 1.0, a
// brightness of 0.9 gives nothing and 1.0 gives about 0.025; at 1.1 the curve reaches 0.1, where
// the straight line brightness - threshold takes over without a step. Brightness is the strongest
// channel, so a pure blue light can bloom as well as a white one. Dividing by it, with a floor of
// 1e-4 for black pixels, scales the colour and keeps its hue.
const char* ShaderSources::BrightFragment() {
    // The stored depth is not linear in distance, so it is turned back with the clip planes: -1
    // gives the near distance and 1 the far one. Bloom therefore weakens evenly with distance,
    // down to 1 - uDepthAttenuation at the far plane, which includes pixels where nothing wrote
    // depth.
    return R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uDepth;
uniform vec2 uTexel;       // one scene texel
uniform float uThreshold;
uniform float uDepthAttenuation;
uniform vec2 uClip;        // near, far of the main camera
out vec4 fragColor;
void main() {
    vec3 c = 0.25 * (texture(uScene, vUv + vec2(-uTexel.x, -uTexel.y)).rgb +
                     texture(uScene, vUv + vec2(uTexel.x, -uTexel.y)).rgb +
                     texture(uScene, vUv + vec2(-uTexel.x, uTexel.y)).rgb +
                     texture(uScene, vUv + vec2(uTexel.x, uTexel.y)).rgb);
    float brightness = max(c.r, max(c.g, c.b));
    float knee = 0.1;
    float soft = clamp(brightness - uThreshold + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee + 1e-4);
    float w = max(soft, brightness - uThreshold) / max(brightness, 1e-4);
    float z = texture(uDepth, vUv).r * 2.0 - 1.0;
    float n = uClip.x, f = uClip.y;
    float linear = 2.0 * n * f / (f + n - z * (f - n));
    float atten = 1.0 - uDepthAttenuation * clamp(linear / f, 0.0, 1.0);
    fragColor = vec4(c * w * atten, 1.0);
}
)";
}

// Blurs along one direction, so a full blur takes a pass for each axis. Each outer tap falls
// between two texels and relies on linear filtering to weigh them: 1.3846 stands for texels 1 and
// 2, and 3.2308 for texels 3 and 4. The centre weight and both pairs add up to 1, so the image
// gets neither brighter nor darker.
const char* ShaderSources::BlurFragment() {
    return R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep; // texel step along the blur direction
out vec4 fragColor;
void main() {
    // 9-tap Gaussian folded into 5 bilinear taps.
    vec3 c = texture(uSource, vUv).rgb * 0.2270270;
    c += texture(uSource, vUv + uStep * 1.3846154).rgb * 0.3162162;
    c += texture(uSource, vUv - uStep * 1.3846154).rgb * 0.3162162;
    c += texture(uSource, vUv + uStep * 3.2307692).rgb * 0.0702703;
    c += texture(uSource, vUv - uStep * 3.2307692).rgb * 0.0702703;
    fragColor = vec4(c, 1.0);
}
)";
}

// The colour table is a strip of n slices side by side, each n x n, with red across, green up and
// blue choosing the slice. Filtering blends red and green, while blue is mixed by hand from two
// reads: with n = 16, a blue of 0.5 gives 7.5, half of slice 7 and half of slice 8. The half-texel
// offsets keep the reads on texel centres, so a red of 1 does not bleed into the next slice. At
// full blue the second slice is held at the last one.
const char* ShaderSources::CompositeFragment() {
    // The order matters: the table clamps its input to 0..1, so bloom and exposure must come
    // before it, while vignette and grain work on the graded colour. The squared distance is 1 at
    // the middle of an edge and 2 in a corner, so the vignette is at full strength in the corners.
    // Grain is weighted by 0.35 in black and 1.35 at a luma of 0.5, and its noise is centred on
    // zero, so it does not lift the average brightness.
    return R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform sampler2D uLut;
uniform float uBloomIntensity;
uniform float uLutSize;
uniform int uUseLut;
uniform float uExposure;
uniform float uVignette;
uniform float uGrain;
uniform float uTime;
out vec4 fragColor;
vec3 Lut(vec3 c) {
    float n = uLutSize;
    c = clamp(c, 0.0, 1.0);
    float slice = c.b * (n - 1.0);
    float s0 = floor(slice);
    float s1 = min(s0 + 1.0, n - 1.0);
    float x = c.r * (n - 1.0) + 0.5;
    float y = (c.g * (n - 1.0) + 0.5) / n;
    vec3 a = texture(uLut, vec2((s0 * n + x) / (n * n), y)).rgb;
    vec3 b = texture(uLut, vec2((s1 * n + x) / (n * n), y)).rgb;
    return mix(a, b, slice - s0);
}
void main() {
    vec3 c = (texture(uScene, vUv).rgb + texture(uBloom, vUv).rgb * uBloomIntensity) * uExposure;
    if (uUseLut != 0) c = Lut(c);
    if (uVignette > 0.0) {
        vec2 q = vUv * 2.0 - 1.0;
        c *= 1.0 - uVignette * smoothstep(0.35, 1.45, dot(q, q));
    }
    if (uGrain > 0.0) {
        // Fresh noise every frame; strongest in the mid tones, where film shows it.
        vec2 p = floor(gl_FragCoord.xy) + fract(uTime * 7.31) * 113.0;
        float n = fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453) - 0.5;
        float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
        c += n * uGrain * (0.35 + 4.0 * luma * (1.0 - luma));
    }
    fragColor = vec4(c, 1.0);
}
)";
}

// The exposure step of CompositeFragment alone, with one texture read per pixel and no bloom,
// table, vignette or grain. Exposure has to stay the same in both, or the picture would change
// brightness when one replaces the other.
const char* ShaderSources::CompositePlainFragment() {
    return R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uScene;
uniform float uExposure;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uScene, vUv).rgb * uExposure, 1.0);
}
)";
}

// Turns pixels with y down into clip space with y up: on a 1280 x 720 screen (640, 0) becomes (0,
// 1) and (0, 720) becomes (-1, -1). Shape and fill are flat, so they reach the fragment stage
// without interpolation and the mode and direction can be compared there; the vertices of a quad
// should therefore carry equal values.
const char* ShaderSources::UiVertex() {
    return R"(#version 300 es
layout(location = 0) in vec2 aPosition; // pixels, origin top left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;    // pixels from the quad's centre, y down
layout(location = 4) in vec4 aShape;    // half size (pixels), corner radius (pixels), texture mode
layout(location = 5) in vec2 aFill;     // radial share, direction (0 none, 1 clockwise, -1 counter-clockwise)
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec4 vShape;
flat out vec2 vFill;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    vFill = aFill;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";
}

// Mode 1 takes the texture's red channel as coverage, as for glyphs, mode 2 multiplies by the
// whole texel, and other modes leave the plain colour. Rounded corners use the signed distance to
// the edge in pixels, which gives a border one pixel soft. For a half size of 50 x 20 and a radius
// of 8, the point (50, 0) has distance 0 and half opacity, while the corner (50, 20) is 3.3 pixels
// outside and vanishes. A radius of 0 skips this and leaves the quad's own edges.
const char* ShaderSources::UiFragment() {
    // The radial fill measures its angle after dividing by the half size, so a corner lies at an
    // eighth of the turn in a wide rect as in a square one. A clockwise share of 0.25 keeps the
    // upper right quarter; direction -1 mirrors x and keeps the upper left. The negative half of
    // atan is moved up by a full turn so the angle runs from 0 without a jump at the bottom.
    return R"(#version 300 es
precision highp float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec4 vShape;
flat in vec2 vFill;
out vec4 fragColor;
const float kTau = 6.28318531;
void main() {
    vec4 c = vColor;
    int mode = int(vShape.w + 0.5);
    if (mode == 1) {
        c.a *= texture(uTexture, vUv).r;
    } else if (mode == 2) {
        c *= texture(uTexture, vUv);
    }
    float radius = vShape.z;
    if (radius > 0.0) {
        vec2 q = abs(vLocal) - vShape.xy + radius;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    if (vFill.y != 0.0) {
        // Angle from the top centre in the rect's own proportions, growing in the fill's direction.
        vec2 p = vLocal / max(vShape.xy, vec2(1e-4));
        float a = atan(p.x * vFill.y, -p.y);
        if (a < 0.0) a += kTau;
        if (a > vFill.x * kTau) discard;
    }
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";
}
