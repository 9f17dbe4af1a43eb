/*
 * Holds the GLSL text of one vertex stage and four fragment stages, and picks among them. `KindOf`
 * turns a shader name into a `Kind`, and `fragment` turns that into source to link with `vertex`.
 * The views point at constants, so they stay valid for the whole run. The stages are tied by the
 * names and types of the `v_` variables: a fragment stage may leave some unread, but each one it
 * reads must be written by the vertex stage. The attribute locations in the vertex text repeat
 * `kPosition` to `kColor` by hand, so change both together.
 */
#include "platform/gpu/Shaders.h"

namespace ws {

namespace {

// Object to world to clip; normals by the inverse transpose. Frame geometry comes in world
// units or screen pixels with an identity object matrix and no normal attribute.
constexpr std::string_view kVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_objectToWorld;
uniform mat3 u_normalToWorld;
uniform mat4 u_worldToClip;
out vec3 v_worldPosition;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
    vec4 world = u_objectToWorld * vec4(a_position, 1.0);
    v_worldPosition = world.xyz;
    v_normal = u_normalToWorld * a_normal;
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_worldToClip * world;
}
)";

// Multiplies tint, texel and vertex colour, alpha included: alphas of 0.5, 0.5 and 1 give 0.25,
// and white in one factor leaves the others as they are. GLSL wants `#version` first in the text,
// so no newline may slip in after the opening bracket.
constexpr std::string_view kUnlit = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_color;
uniform vec4 _Color;
uniform sampler2D _MainTex;
out vec4 o_color;
void main() {
    o_color = _Color * texture(_MainTex, v_uv) * v_color;
}
)";

// Alpha holds coverage as a distance, 0.5 on the edge; the derivative keeps the ramp about a pixel wide.
constexpr std::string_view kDistance = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_color;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _OutlineColor;
uniform float _OutlineWidth;
out vec4 o_color;
void main() {
    vec4 texel = texture(_MainTex, v_uv);
    float a = texel.a;
    float w = max(fwidth(a), 1e-5);
    float fill = smoothstep(0.5 - w, 0.5 + w, a);
    vec3 rgb = texel.rgb * v_color.rgb * _Color.rgb;
    float alpha = fill;
    float outline = clamp(_OutlineWidth, 0.0, 0.5);
    if (outline > 0.0) {
        float outer = smoothstep(0.5 - outline - w, 0.5 - outline + w, a);
        rgb = mix(_OutlineColor.rgb, rgb, fill);
        alpha = mix(outer * _OutlineColor.a, 1.0, fill);
    }
    o_color = vec4(rgb, alpha * v_color.a * _Color.a);
}
)";

// Blends from `_Color1` to `_Color2` along a direction in texture space; a zero direction means
// straight up. Dividing by `s`, the unit square's extent along that direction, makes `t` run
// exactly from 0 to 1 between opposite corners: for (1, 1), `s` is 1.414 and the corner (1, 1)
// gives 0.5 + 0.707 / 1.414 = 1. An exponent of 2 turns a `t` of 0.5 into 0.25, holding the first
// colour longer. The exponent has a floor because `pow` of 0 is undefined for exponents of 0 or
// less.
constexpr std::string_view kBackground = R"(#version 300 es
precision highp float;
in vec2 v_uv;
uniform vec4 _Color1;
uniform vec4 _Color2;
uniform float _DirX;
uniform float _DirY;
uniform float _Exponent;
uniform float _Intensity;
out vec4 o_color;
void main() {
    vec2 dir = vec2(_DirX, _DirY);
    float len = length(dir);
    dir = len > 0.0 ? dir / len : vec2(0.0, 1.0);
    float s = abs(dir.x) + abs(dir.y);
    float t = clamp(0.5 + dot(v_uv - 0.5, dir) / s, 0.0, 1.0);
    t = pow(t, max(_Exponent, 0.0001));
    o_color = vec4(mix(_Color1, _Color2, t).rgb * _Intensity, 1.0);
}
)";

// Lighting happens in the camera's "studio": x right, y up, z away from the viewer, so the key
// light and the reflected studio stay put as the camera turns. Colours are taken as sRGB,
// lit in linear, and written back as sRGB.
constexpr std::string_view kLit = R"(#version 300 es
precision highp float;
in vec3 v_worldPosition;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _Metallic;
uniform float _Smoothness;
uniform vec4 _EmissionColor;
uniform vec3 u_cameraPosition;
uniform mat3 u_worldToStudio;
out vec4 o_color;

const float kPi = 3.14159265;
const vec3 kKeyColor = vec3(1.15, 1.02, 0.86);
const vec3 kSkyColor = vec3(0.30, 0.35, 0.45);
const vec3 kGroundColor = vec3(0.11, 0.10, 0.09);

vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }

// A photo studio seen along d: dark floor, grey walls, a bright horizon band and a soft light
// overhead. Rougher surfaces see it smeared: features widen and their peaks drop.
vec3 Studio(vec3 d, float rough) {
    float spread = 0.03 + 0.6 * rough * rough + 0.2 * rough;
    float y = d.y;
    vec3 c = mix(vec3(0.16, 0.17, 0.20), vec3(0.36, 0.40, 0.48), smoothstep(0.05 - spread, 0.85 + spread, y));
    c = mix(vec3(0.03, 0.028, 0.026), c, smoothstep(-0.30 - spread, 0.02 + spread * 0.5, y));
    float bandWidth = 0.045 + spread;
    float band = (y - 0.03) / bandWidth;
    c += vec3(1.9, 1.8, 1.65) * exp(-band * band) * pow(0.075 / (0.03 + bandWidth), 0.8);
    float sharpness = mix(48.0, 2.5, sqrt(rough));
    float top = pow(max(dot(d, normalize(vec3(-0.25, 0.92, -0.30))), 0.0), sharpness);
    c += vec3(2.6, 2.5, 2.35) * top * pow((sharpness + 1.0) / 49.0, 0.6);
    // A broad softbox behind the key light, so flat blades facing the viewer catch a gradient.
    float boxSharpness = mix(10.0, 2.0, sqrt(rough));
    float box = pow(max(dot(d, normalize(vec3(-0.55, 0.45, -0.70))), 0.0), boxSharpness);
    c += vec3(0.9, 0.82, 0.7) * box * pow((boxSharpness + 1.0) / 11.0, 0.6);
    return c;
}

// The split-sum environment term fitted for mobiles (a published curve fit).
vec3 EnvironmentBrdf(vec3 f0, float rough, float nv) {
    vec4 r = rough * vec4(-1.0, -0.0275, -0.572, 0.022) + vec4(1.0, 0.0425, 1.04, -0.04);
    float a004 = min(r.x * r.x, exp2(-9.28 * nv)) * r.x + r.y;
    vec2 ab = vec2(-1.04, 1.04) * a004 + r.zw;
    return f0 * ab.x + ab.y;
}

void main() {
    vec4 tint = _Color * texture(_MainTex, v_uv) * v_color;
    vec3 base = ToLinear(tint.rgb);
    float metallic = clamp(_Metallic, 0.0, 1.0);
    float rough = max(1.0 - clamp(_Smoothness, 0.0, 1.0), 0.04);
    float alpha = rough * rough;

    vec3 v = normalize(u_worldToStudio * (u_cameraPosition - v_worldPosition));
    vec3 n = u_worldToStudio * v_normal;
    n = dot(n, n) > 1e-12 ? normalize(n) : v;
    vec3 l = normalize(vec3(-0.55, 0.65, -0.52));
    vec3 h = normalize(l + v);
    float nl = max(dot(n, l), 0.0);
    float nv = max(dot(n, v), 1e-4);
    float nh = max(dot(n, h), 0.0);
    float vh = max(dot(v, h), 0.0);

    vec3 f0 = mix(vec3(0.04), base, metallic);
    vec3 diffuse = base * (1.0 - metallic);

    // GGX with Schlick's Fresnel and a Smith-Schlick visibility term.
    float a2 = alpha * alpha;
    float dd = nh * nh * (a2 - 1.0) + 1.0;
    float distribution = a2 / (kPi * dd * dd);
    float k = alpha * 0.5;
    float visibility = 0.25 / ((nl * (1.0 - k) + k) * (nv * (1.0 - k) + k));
    vec3 fresnel = f0 + (1.0 - f0) * pow(1.0 - vh, 5.0);
    vec3 specular = kPi * distribution * visibility * fresnel;
    vec3 direct = (diffuse * (1.0 - fresnel) + specular) * kKeyColor * nl;

    vec3 ambient = diffuse * mix(kGroundColor, kSkyColor, n.y * 0.5 + 0.5);
    vec3 reflection = Studio(reflect(-v, n), rough) * EnvironmentBrdf(f0, rough, nv);

    vec3 colour = direct + ambient + reflection + ToLinear(_EmissionColor.rgb);
    o_color = vec4(pow(clamp(colour, 0.0, 1.0), vec3(1.0 / 2.2)), tint.a);
}
)";

}  // namespace

// Names match exactly, case included, and `kind` is left untouched when the answer is false.
// "Additive" comes back as `Unlit`, so `Name` can't recover it and the caller must keep the
// original name to choose the blending.
bool Shaders::KindOf(std::string_view shader, Kind& kind) {
    if (shader == "Lit") kind = Kind::Lit;
    else if (shader == "Unlit" || shader == "Additive") kind = Kind::Unlit;
    else if (shader == "Distance") kind = Kind::Distance;
    else if (shader == "Background") kind = Kind::Background;
    else return false;
    return true;
}

const char* Shaders::Name(Kind kind) {
    switch (kind) {
        case Kind::Lit: return "Lit";
        case Kind::Unlit: return "Unlit";
        case Kind::Distance: return "Distance";
        case Kind::Background: return "Background";
    }
    // Reached only by a value outside the enum; without a `default`, compilers can warn when a new
    // kind lacks a case.
    return "?";
}

std::string_view Shaders::vertex() { return kVertex; }

std::string_view Shaders::fragment(Kind kind) {
    switch (kind) {
        // Full smoothness still leaves a roughness of 0.04, so `alpha` is 0.0016 and neither the
        // highlight nor the visibility term divides by zero. A normal of zero length is replaced
        // by the view direction, since normalising it is undefined.
        case Kind::Lit: return kLit;
        case Kind::Unlit: return kUnlit;
        // An `_OutlineWidth` of 0.2 moves the outer edge from 0.5 down to 0.3, and the outline
        // colour shows between the two. The floor on `w` keeps the two `smoothstep` edges apart
        // where the alpha is flat, as equal edges are undefined.
        case Kind::Distance: return kDistance;
        case Kind::Background: return kBackground;
    }
    return kUnlit;
}

}  // namespace ws
