#pragma once
// View and display state shared by the window callbacks and the frame.

#include "color/view_space.h"
#include "render/view.h"

extern int ith; // theta in whole degrees, 0..90: angle between the viewing direction and the Y axis
extern int iph; // phi in whole degrees, 0..359: turn of the viewer about Y, from +Z toward +X
extern double th; // theta in radians (pi taken as 3.14159265)
extern double ph; // phi in radians
extern double ct; // cos(th)
extern double st; // sin(th)
extern double cp; // cos(ph)
extern double sp; // sin(ph)

extern int model;   // the solid shown: its number in the table of solids (color/solids.h)
extern int surface; // 1 dense surface, 0 wireframe
extern int cmp;     // the solid drawn as a white wireframe cage over the shown one; 0 none
extern int go;      // 1: the next display call draws a frame
extern int kj;      // 1 once the optimal solid has been computed
extern Space space; // the space the solids are seen in; XYZ at start

extern int ngrid;    // grid intervals across an RGB cube face, set per frame
extern double dgrid; // grid step, 1/ngrid

// Set theta or phi in whole degrees and recompute its radians (pi taken as 3.14159265,
// multiplication first), then its cosine, then its sine. The other angle is left as it is.
void settheta(int degrees);
void setphi(int degrees);

// The sines and cosines of the current angles, as the renderers take them.
inline View current_view() { return {ct, st, cp, sp}; }
