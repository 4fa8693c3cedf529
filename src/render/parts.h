#pragma once
// A batch's work in two parts on the machine's two cores: the caller runs part 0 while a second
// thread, started once, runs part 1. Until that thread runs, or with one part chosen, the
// caller does all of it as part 0 alone. What the parts compute is merged so that the result is
// the same bits whatever the number of parts.

constexpr int max_parts = 2;

// Starts the second thread unless it runs already; call outside a frame (it allocates the
// thread). Batches then run in two parts.
void start_second_thread();

// Parts a batch runs in now: 1, or 2 once the second thread runs and two are chosen.
int batch_parts();

// Chooses 1 or 2 parts; 2 takes effect only with the second thread running.
void choose_parts(int parts);

// Runs job(0) on the calling thread and, with two parts, job(1) on the second thread at the same
// time; returns once both have returned. The job reads batch_parts() for its share.
void run_parts(void (*job)(int part));
