// Orbit camera placement.
#include "render/camera.h"

#include <GL/glu.h>

#include <cmath>

#include "model/vec3.h"
#include "platform/view_state.h"

namespace {
constexpr double DegreesToRadians = 0.017453292519943295;
constexpr double CameraDistance = 10;
constexpr Vec3 CameraCentre = {-2.0, 2.0, 3.0};

// The eye position for the two angles in degrees.
Vec3 CameraEye(double azimuthDegrees, double elevationDegrees) {
  // Azimuth 0 and elevation 0 give (0 - 2, 10 + 2, 0 + 3) = (-2, 12, 3), out along +y; azimuth 90
  // gives (8, 2, 3).
  const double a = azimuthDegrees * DegreesToRadians;
  const double e = elevationDegrees * DegreesToRadians;
  return {std::sin(a) * std::cos(e) * CameraDistance + CameraCentre.x,
          std::cos(a) * std::cos(e) * CameraDistance + CameraCentre.y,
          std::sin(e) * CameraDistance + CameraCentre.z};
}

}  // namespace

void PlaceCamera() {
  const Vec3 eye = CameraEye(viewState.azimuth, viewState.elevation);
  // gluLookAt multiplies onto the current matrix, so the caller sets what it multiplies onto; up
  // is +z whatever the azimuth.
  gluLookAt(eye.x, eye.y, eye.z, CameraCentre.x, CameraCentre.y, CameraCentre.z, 0.0, 0.0, 1.0);
}
