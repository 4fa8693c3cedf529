#pragma once
// A batch's work in two parts on the machine's two cores: the caller runs the first part while a
// second thread, started once, runs the second part. Until that thread runs, or with one part
// chosen, the caller does all of it as the first part alone. What the parts compute is merged so
// that the result is the same bits whatever the number of parts.

constexpr int max_parts = 2;

// Starts the second thread unless it runs already; call outside a frame (it allocates the
// thread). Batches then run in two parts.
void start_second_thread();

// Parts a batch runs in now: 1, or 2 once the second thread runs and two are chosen.
int batch_parts();

// Chooses 1 or 2 parts; 2 takes effect only with the second thread running.
void choose_parts(int parts);

// Runs job(0) on the calling thread and, with two parts, job(1) on the second thread at the same
// time; returns once both have returned. The job takes its share of the batch's items from
// share_of. Each kind of job learns, batch after batch, where to split so that both parts end
// together; batches of one job (or of one kind, if given) and about as many items count as one
// kind.
void run_parts(void (*job)(int part), int items, void (*kind)(int part) = nullptr);

// The items [begin, end) of the n items of the batch running that part takes: the first part the
// first ones, the second the rest; all n with one part.
void share_of(int part, int n, int& begin, int& end);

// Holds the first part's share of every batch at share (0 to 1) instead of learning it; a negative
// share lets it learn again.
void hold_share(double share);
