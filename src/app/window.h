#pragma once
// Fixed GL state and the two smallest callbacks.

void init();
void resize(int width, int height);
void idle();
