/*
 * Translates DirectDraw result codes into their symbolic names and holds the destructors of the
 * namespace's interface classes. errorName searches one constant table from top to bottom, and
 * errorNameCount reports the size of that same table, so a row added there reaches both. Nothing
 * here changes state after start-up, so lookups need no lock and can come in any order.
 */
#include "media/output/video/DirectDraw.h"

#include <iterator>

namespace DirectDraw
{

namespace
{

// One row of the table. The name points to a string literal, which lives as long as the program,
// so rows own nothing and need no cleanup.
struct Name {
    Result result;
    const char *name;
};

// Rows are sorted by name, not by value: code(5) is followed by code(574) and then code(10). A
// binary search on the result would therefore miss entries. Most rows build their value with
// code(), while a few use a constant from Err, so that those names stay tied to the constants the
// rest of the program can compare against. Keep each value in one row only, because a second row
// with the same value would never be found.
const Name names[] = {
    {code(5), "DDERR_ALREADYINITIALIZED"},
    {code(574), "DDERR_BLTFASTCANTCLIP"},
    {code(10), "DDERR_CANNOTATTACHSURFACE"},
    {code(20), "DDERR_CANNOTDETACHSURFACE"},
    {code(585), "DDERR_CANTCREATEDC"},
    {code(583), "DDERR_CANTDUPLICATE"},
    {code(435), "DDERR_CANTLOCKSURFACE"},
    {code(640), "DDERR_CANTPAGELOCK"},
    {code(660), "DDERR_CANTPAGEUNLOCK"},
    {code(567), "DDERR_CLIPPERISUSINGHWND"},
    {code(400), "DDERR_COLORKEYNOTSET"},
    {code(40), "DDERR_CURRENTLYNOTAVAIL"},
    {code(694), "DDERR_D3DNOTINITIALIZED"},
    {code(620), "DDERR_DCALREADYCREATED"},
    {code(542), "DDERR_DDSCAPSCOMPLEXREQUIRED"},
    {code(699), "DDERR_DEVICEDOESNTOWNSURFACE"},
    {code(562), "DDERR_DIRECTDRAWALREADYCREATED"},
    {code(55), "DDERR_EXCEPTION"},
    {code(581), "DDERR_EXCLUSIVEMODEALREADYSET"},
    {code(691), "DDERR_EXPIRED"},
    {Err::Generic, "DDERR_GENERIC"},
    {code(90), "DDERR_HEIGHTALIGN"},
    {code(571), "DDERR_HWNDALREADYSET"},
    {code(570), "DDERR_HWNDSUBCLASSED"},
    {code(588), "DDERR_IMPLICITLYCREATED"},
    {code(95), "DDERR_INCOMPATIBLEPRIMARY"},
    {code(100), "DDERR_INVALIDCAPS"},
    {code(110), "DDERR_INVALIDCLIPLIST"},
    {code(561), "DDERR_INVALIDDIRECTDRAWGUID"},
    {code(120), "DDERR_INVALIDMODE"},
    {code(130), "DDERR_INVALIDOBJECT"},
    {Err::InvalidParams, "DDERR_INVALIDPARAMS"},
    {code(145), "DDERR_INVALIDPIXELFORMAT"},
    {code(579), "DDERR_INVALIDPOSITION"},
    {code(150), "DDERR_INVALIDRECT"},
    {code(521), "DDERR_INVALIDSTREAM"},
    {code(592), "DDERR_INVALIDSURFACETYPE"},
    {code(160), "DDERR_LOCKEDSURFACES"},
    {code(690), "DDERR_MOREDATA"},
    {code(693), "DDERR_NEWMODE"},
    {code(170), "DDERR_NO3D"},
    {code(180), "DDERR_NOALPHAHW"},
    {code(575), "DDERR_NOBLTHW"},
    {code(205), "DDERR_NOCLIPLIST"},
    {code(568), "DDERR_NOCLIPPERATTACHED"},
    {code(210), "DDERR_NOCOLORCONVHW"},
    {code(215), "DDERR_NOCOLORKEY"},
    {code(220), "DDERR_NOCOLORKEYHW"},
    {code(212), "DDERR_NOCOOPERATIVELEVELSET"},
    {code(586), "DDERR_NODC"},
    {code(576), "DDERR_NODDROPSHW"},
    {code(563), "DDERR_NODIRECTDRAWHW"},
    {code(222), "DDERR_NODIRECTDRAWSUPPORT"},
    {code(697), "DDERR_NODRIVERSUPPORT"},
    {code(565), "DDERR_NOEMULATION"},
    {code(225), "DDERR_NOEXCLUSIVEMODE"},
    {code(230), "DDERR_NOFLIPHW"},
    {code(602), "DDERR_NOFOCUSWINDOW"},
    {code(240), "DDERR_NOGDI"},
    {code(569), "DDERR_NOHWND"},
    {code(591), "DDERR_NOMIPMAPHW"},
    {code(250), "DDERR_NOMIRRORHW"},
    {code(696), "DDERR_NOMONITORINFORMATION"},
    {code(630), "DDERR_NONONLOCALVIDMEM"},
    {code(600), "DDERR_NOOPTIMIZEHW"},
    {code(578), "DDERR_NOOVERLAYDEST"},
    {code(260), "DDERR_NOOVERLAYHW"},
    {code(572), "DDERR_NOPALETTEATTACHED"},
    {code(573), "DDERR_NOPALETTEHW"},
    {code(280), "DDERR_NORASTEROPHW"},
    {code(290), "DDERR_NOROTATIONHW"},
    {code(181), "DDERR_NOSTEREOHARDWARE"},
    {code(310), "DDERR_NOSTRETCHHW"},
    {code(182), "DDERR_NOSURFACELEFT"},
    {code(316), "DDERR_NOT4BITCOLOR"},
    {code(317), "DDERR_NOT4BITCOLORINDEX"},
    {code(320), "DDERR_NOT8BITCOLOR"},
    {code(580), "DDERR_NOTAOVERLAYSURFACE"},
    {code(330), "DDERR_NOTEXTUREHW"},
    {code(582), "DDERR_NOTFLIPPABLE"},
    {code(255), "DDERR_NOTFOUND"},
    {Err::NotInitialized, "DDERR_NOTINITIALIZED"},
    {code(601), "DDERR_NOTLOADED"},
    {code(584), "DDERR_NOTLOCKED"},
    {code(603), "DDERR_NOTONMIPMAPSUBLEVEL"},
    {code(680), "DDERR_NOTPAGELOCKED"},
    {code(589), "DDERR_NOTPALETTIZED"},
    {code(335), "DDERR_NOVSYNCHW"},
    {code(340), "DDERR_NOZBUFFERHW"},
    {code(350), "DDERR_NOZOVERLAYHW"},
    {code(360), "DDERR_OUTOFCAPS"},
    {Err::OutOfMemory, "DDERR_OUTOFMEMORY"},
    {code(380), "DDERR_OUTOFVIDEOMEMORY"},
    {code(270), "DDERR_OVERLAPPINGRECTS"},
    {code(382), "DDERR_OVERLAYCANTCLIP"},
    {code(384), "DDERR_OVERLAYCOLORKEYONLYONEACTIVE"},
    {code(577), "DDERR_OVERLAYNOTVISIBLE"},
    {code(387), "DDERR_PALETTEBUSY"},
    {code(564), "DDERR_PRIMARYSURFACEALREADYEXISTS"},
    {code(566), "DDERR_REGIONTOOSMALL"},
    {code(410), "DDERR_SURFACEALREADYATTACHED"},
    {code(420), "DDERR_SURFACEALREADYDEPENDENT"},
    {code(430), "DDERR_SURFACEBUSY"},
    {code(440), "DDERR_SURFACEISOBSCURED"},
    {code(450), "DDERR_SURFACELOST"},
    {code(460), "DDERR_SURFACENOTATTACHED"},
    {code(692), "DDERR_TESTFINISHED"},
    {code(470), "DDERR_TOOBIGHEIGHT"},
    {code(480), "DDERR_TOOBIGSIZE"},
    {code(490), "DDERR_TOOBIGWIDTH"},
    {Err::Unsupported, "DDERR_UNSUPPORTED"},
    {code(510), "DDERR_UNSUPPORTEDFORMAT"},
    {code(520), "DDERR_UNSUPPORTEDMASK"},
    {code(590), "DDERR_UNSUPPORTEDMODE"},
    {code(537), "DDERR_VERTICALBLANKINPROGRESS"},
    {code(695), "DDERR_VIDEONOTACTIVE"},
    {code(540), "DDERR_WASSTILLDRAWING"},
    {code(587), "DDERR_WRONGMODE"},
    {code(560), "DDERR_XALIGN"},
};

} // namespace

// Compares the whole Result, not the bare number given to code(), so pass the value as a call
// returned it. For example, a result equal to code(450) runs down the rows until it meets
// DDERR_SURFACELOST. The returned pointer is to static text: callers may keep it and must not free
// it.
const char *errorName(Result result)
{
    for (const Name &n : names)
        if (n.result == result)
            return n.name;
    // Reached when no row matches. Callers get a valid pointer here too, never null, so the return
    // value can go straight into a format string.
    return "";
}

int errorNameCount()
{
    // Taken from the array's type at compile time, so it follows the table without a number to
    // maintain. It counts rows, not distinct results.
    return int(std::size(names));
}

// These destructors are defined outside their classes, so each is compiled once, here, instead of
// in every file that includes the header. A derived class calls its base's destructor, so removing
// one of these definitions would break linking. The defaulted bodies add no release steps of their
// own: whatever a derived class acquires, it has to give back in its own destructor.
Clipper::~Clipper() = default;
Surface::~Surface() = default;
Device::~Device() = default;
WindowSystem::~WindowSystem() = default;
Platform::~Platform() = default;

} // namespace DirectDraw
