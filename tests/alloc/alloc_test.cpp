// Heap allocations while the viewer draws. All its state is static, so no frame may allocate:
// not the first one, which computes the optimal solid, and not any later wireframe or surface
// frame of any solid. This binary replaces the global operator new and delete and the C
// allocation functions with counting ones; nothing else links them.

#include <gtest/gtest.h>

#include "app/frame.h"
#include "app/keys.h"
#include "app/menu.h"
#include "app/mouse.h"
#include "app/state.h"
#include "app/window.h"
#include "color/solids.h"
#include "gldouble.h"
#include "own_table.h"
#include "render/parts.h"
#include "scene.h"

#include <GL/freeglut.h>

#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>
#include <string>

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);
}

namespace {

std::atomic<long> news{0};    // operator new, every form
std::atomic<long> mallocs{0}; // malloc, calloc, realloc and the aligned C forms

void* counted_new(std::size_t n, std::size_t align, bool nothrow)
{
    news.fetch_add(1, std::memory_order_relaxed);
    if (n == 0) n = 1;
    void* p = align > alignof(std::max_align_t) ? __libc_memalign(align, n) : __libc_malloc(n);
    if (!p && !nothrow) throw std::bad_alloc();
    return p;
}

void* counted_c(void* p)
{
    mallocs.fetch_add(1, std::memory_order_relaxed);
    return p;
}

} // namespace

extern "C" {
void* malloc(std::size_t n) { return counted_c(__libc_malloc(n)); }
void* calloc(std::size_t n, std::size_t size) { return counted_c(__libc_calloc(n, size)); }
void* realloc(void* p, std::size_t n) { return counted_c(__libc_realloc(p, n)); }
void* memalign(std::size_t align, std::size_t n) { return counted_c(__libc_memalign(align, n)); }
void* aligned_alloc(std::size_t align, std::size_t n)
{
    return counted_c(__libc_memalign(align, n));
}
void* valloc(std::size_t n) { return counted_c(__libc_memalign((std::size_t)getpagesize(), n)); }
void* pvalloc(std::size_t n)
{
    std::size_t page = (std::size_t)getpagesize();
    return counted_c(__libc_memalign(page, (n + page - 1) / page * page));
}
int posix_memalign(void** out, std::size_t align, std::size_t n)
{
    if (align % sizeof(void*) != 0 || (align & (align - 1)) != 0) return EINVAL;
    void* p = counted_c(__libc_memalign(align, n));
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
void free(void* p) { __libc_free(p); }
}

void* operator new(std::size_t n) { return counted_new(n, 0, false); }
void* operator new[](std::size_t n) { return counted_new(n, 0, false); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    return counted_new(n, 0, true);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept
{
    return counted_new(n, 0, true);
}
void* operator new(std::size_t n, std::align_val_t a)
{
    return counted_new(n, (std::size_t)a, false);
}
void* operator new[](std::size_t n, std::align_val_t a)
{
    return counted_new(n, (std::size_t)a, false);
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return counted_new(n, (std::size_t)a, true);
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return counted_new(n, (std::size_t)a, true);
}
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { __libc_free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { __libc_free(p); }
void operator delete(void* p, std::align_val_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { __libc_free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { __libc_free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    __libc_free(p);
}

namespace {

struct Allocations {
    long news, mallocs;
};

// Allocations made while f runs; f must not use gtest's assertions, which allocate.
template <class F> Allocations during(F&& f)
{
    long n0 = news.load(), m0 = mallocs.load();
    f();
    return {news.load() - n0, mallocs.load() - m0};
}

int* volatile kept_int;
void* volatile kept_block;

TEST(AllocationCounter, SeesANewAndAMallocInsideTheRegion)
{
    Allocations a = during([] {
        kept_int = new int(7);
        kept_block = std::malloc(24);
    });
    delete kept_int;
    std::free(kept_block);
    EXPECT_EQ(a.news, 1);
    EXPECT_EQ(a.mallocs, 1);
}

// The viewer's own order: the first frame, then per solid a key choosing it, a density key and
// a turn of the view by a key and by a drag, the idle callback and the frame they requested,
// wireframe then surface.
TEST(Frames, NoFrameAllocatesFromTheFirstOnward)
{
    gld::st.recording = false;
    gld::st.keep_texts = false;
    scene::startup();
    gld::reset();
    ASSERT_EQ(kj, 0);
    ASSERT_EQ(batch_parts(), 2) << "frames drawn in two parts, the second on its own thread";

    Allocations first = during([] { display(); });
    EXPECT_EQ(kj, 1) << "the first frame has computed the optimal solid";
    EXPECT_EQ(gld::count(gld::Op::Flush), 2u) << "waiting screen and the frame";
    EXPECT_EQ(first.news, 0) << "first frame";
    EXPECT_EQ(first.mallocs, 0) << "first frame";

    for (int m = 1; m <= 5; m++)
        for (int s : {0, 1}) {
            SCOPED_TRACE("model " + std::to_string(m) + (s ? " surface" : " wireframe"));
            gld::reset();
            int theta = ith;
            Allocations a = during([&] {
                keyboard((unsigned char)('0' + m), 0, 0);
                keyboard(s ? 'S' : 'w', 0, 0);
                specialkey(GLUT_KEY_LEFT, 0, 0);
                mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 10, 10);
                motion(13, 7);
                mouse(GLUT_LEFT_BUTTON, GLUT_UP, 13, 7);
                gld::st.idle();
                display();
            });
            EXPECT_EQ(model, m);
            EXPECT_EQ(surface, s);
            EXPECT_EQ(ith, theta + 1) << "the drag turned the view";
            EXPECT_EQ(gld::count(gld::Op::Flush), 1u) << "one frame drawn";
            EXPECT_GT(gld::count(gld::Op::Vertex2i), 1000u) << "the solid drawn";
            EXPECT_EQ(a.news, 0);
            EXPECT_EQ(a.mallocs, 0);
        }

    // With a comparison drawn as a cage, chosen from the menu: every pair of solids, both modes.
    for (int c = 1; c <= 5; c++)
        for (int m = 1; m <= 5; m++)
            for (int s : {0, 1}) {
                SCOPED_TRACE("model " + std::to_string(m) + (s ? " surface" : " wireframe") +
                    " compared with " + std::to_string(c));
                gld::reset();
                Allocations a = during([&] {
                    menu(menu_compare + c);
                    menu(menu_solid + m);
                    menu(menu_mode + s);
                    specialkey(GLUT_KEY_RIGHT, 0, 0);
                    gld::st.idle();
                    display();
                });
                EXPECT_EQ(cmp, c);
                EXPECT_EQ(gld::count(gld::Op::Flush), 1u) << "one frame drawn";
                EXPECT_EQ(a.news, 0);
                EXPECT_EQ(a.mallocs, 0);
            }
    menu(menu_compare + 0);
}

// In the other spaces a frame that shows a solid, mode or cage for the first time makes its
// samples: that frame allocates nothing either, nor does the space's first frame.
TEST(Frames, NoFrameInAnotherSpaceAllocates)
{
    scene::solid();
    gld::st.recording = false;
    gld::st.keep_texts = false;
    kj = 1;
    for (int k = 1; k < 4; k++)
        for (int m = 1; m <= 5; m++)
            for (int s : {0, 1}) {
                const int c = m % 5 + 1;
                SCOPED_TRACE(std::string(space_word(all_spaces[k])) + " model " +
                    std::to_string(m) + (s ? " surface" : " wireframe"));
                gld::reset();
                Allocations a = during([&] {
                    menu(menu_space + k);
                    menu(menu_compare + c);
                    keyboard((unsigned char)('0' + m), 0, 0);
                    keyboard(s ? 'S' : 'w', 0, 0);
                    specialkey(GLUT_KEY_LEFT, 0, 0);
                    gld::st.idle();
                    display();
                });
                EXPECT_EQ(space, all_spaces[k]);
                EXPECT_EQ(gld::count(gld::Op::Flush), 1u) << "one frame drawn";
                EXPECT_EQ(gld::count(gld::Op::DrawPixels), 1u) << "the solid drawn";
                EXPECT_EQ(a.news, 0);
                EXPECT_EQ(a.mallocs, 0);
            }
    menu(menu_space + 0);
    menu(menu_compare + 0);
}

// The user's own solids, appended to the table after the frames above: a matrix profile and a
// table's sampled surface, each shown, each as the cage over the other, both modes.
TEST(Frames, NoFrameOfTheUsersOwnSolidsAllocates)
{
    // The viewer's state after start-up and its first frame, also when this test runs alone.
    scene::solid();
    const std::string dir = GAMUT_TEST_BINARY_DIR;
    using own::OwnOption;
    owntable::add_solids(
        {{OwnOption::profile,
             owntable::write_profile(dir, "alloc_p3.icc", testprofiles::matrix_v4_p3())},
            {OwnOption::profile,
                owntable::write_profile(dir, "alloc_lab.icc", testprofiles::table_lab())}});
    const int matrix = solid_count() - 1, table = solid_count();
    ASSERT_EQ(solid(table).kind, SolidKind::sampled);
    gld::st.recording = false;
    gld::st.keep_texts = false;
    kj = 1;
    for (const auto& pair :
        {std::array<int, 2>{matrix, 0}, {table, 0}, {matrix, table}, {table, matrix}})
        for (int s : {0, 1}) {
            SCOPED_TRACE("model " + std::to_string(pair[0]) + " compared with " +
                std::to_string(pair[1]) + (s ? " surface" : " wireframe"));
            gld::reset();
            Allocations a = during([&] {
                menu(menu_compare + pair[1]);
                keyboard((unsigned char)('0' + pair[0]), 0, 0);
                keyboard(s ? 'S' : 'w', 0, 0);
                specialkey(GLUT_KEY_LEFT, 0, 0);
                gld::st.idle();
                display();
            });
            EXPECT_EQ(model, pair[0]);
            EXPECT_EQ(gld::count(gld::Op::Flush), 1u) << "one frame drawn";
            EXPECT_GT(gld::count(gld::Op::Vertex2i), 1000u) << "the solid drawn";
            EXPECT_EQ(a.news, 0);
            EXPECT_EQ(a.mallocs, 0);
        }
    menu(menu_compare + 0);
}

} // namespace
