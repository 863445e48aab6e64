/*
 * Exercises the device-backed audio output at three levels: the clip table with its files on disk,
 * the samples made for a clip that has no file, and playback through an opened device. The SDL
 * driver is chosen by environment variable before a device is constructed: "dummy" for the silent
 * case and "disk" for the mixing ones, which put "dummy" back at their end. Sounds start either
 * through the output or directly on the device, and the voice numbers that come back are then used
 * to query, stop or pause them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "actors/audio/DeviceAudioOutput.h"
#include "actors/firearm/FirearmSound.h"
#include "content/actors/ActorArt.h"
#include "platform/audio/AudioDevice.h"
#include "platform/engine/Log.h"
#include "support/TempDir.h"

TEST(AudioOutputTest, WithoutAnOutputTheGameRunsSilentSaysSoOnceAndStillKnowsWhatPlayed) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Log::Capture log;
    AudioDevice device;
    EXPECT_FALSE(device.Open());
    // A second attempt fails again without a second log line; the count of 1 below covers both
    // calls.
    EXPECT_FALSE(device.Open());
    EXPECT_EQ(log.Count("the game runs silent"), 1);
    DeviceAudioOutput out(device, ORBIT_SOURCE_DATA_DIR);
    AudioClip coin{"coin_collect", 988.0f, 1568.0f, 0.16f, false, "sounds/coin.ogg"};
    const uint64_t voice = out.Start(coin, 0.4f, false);
    // Even with no device open a non-zero voice comes back, so callers can set its volume and stop
    // it without a special case for silence.
    EXPECT_NE(voice, 0u);
    out.SetVolume(voice, 0.1f);
    out.Stop(voice);
    ASSERT_EQ(out.History().size(), 1u);
    EXPECT_EQ(out.History()[0].clip, "coin_collect");
    // History keeps the volume given to Start: the later change to 0.1 leaves 0.4 in the entry,
    // and Stop does not remove it.
    EXPECT_FLOAT_EQ(out.History()[0].volume, 0.4f);
}

TEST(AudioOutputTest, EverySoundTheActorsPlayIsACommittedOggFile) {
    const AudioClip clips[] = {ActorArt::HeroHurtSound(),
                               ActorArt::CoinSound(),
                               ActorArt::LevelMusic("Green Planet", false),
                               ActorArt::LevelMusic("Frozen Planet", false),
                               ActorArt::LevelMusic("Lava Planet", false),
                               ActorArt::LevelMusic("Lava Planet", true),
                               ActorArt::HeroJumpSound(),
                               ActorArt::HeroDeathSound(),
                               ActorArt::PortalSound(),
                               ActorArt::ButtonSound(),
                               ActorArt::RewardSound(),
                               ActorArt::MenuMusic(),
                               FirearmSound::Make("SoundFire", FirearmSound::Kind::Fire)};
    for (const AudioClip& clip : clips) {
        SCOPED_TRACE(clip.name);
        // An empty name would turn the path below into the data folder itself, so the test ends
        // here rather than go on to read it.
        ASSERT_FALSE(clip.file.empty());
        std::ifstream in(std::string(ORBIT_SOURCE_DATA_DIR) + "/" + clip.file, std::ios::binary);
        // Zero-filled so that a missing or shorter file compares as zeros and fails the check.
        // There is no terminator, which is why the string below is built from exactly four
        // characters.
        char magic[4] = {};
        in.read(magic, 4);
        EXPECT_EQ(std::string(magic, 4), "OggS");
    }
}

TEST(AudioOutputTest, EachPlanetAndTheBossesHaveTheirOwnLevelMusic) {
    const std::string files[] = {ActorArt::LevelMusic("Green Planet", false).file,
                                 ActorArt::LevelMusic("Frozen Planet", false).file,
                                 ActorArt::LevelMusic("Lava Planet", false).file,
                                 ActorArt::LevelMusic("Frozen Planet", true).file};
    // Starting j at i + 1 compares each of the six pairs once and never a file with itself.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) EXPECT_NE(files[i], files[j]) << i << " " << j;
    // The boss flag outweighs the planet: Green with bosses gives the same file as Frozen with
    // bosses, so the boss track is shared.
    EXPECT_EQ(ActorArt::LevelMusic("Green Planet", true).file, files[3]);
}

TEST(AudioOutputTest, AToneWithoutAFileIsSynthesisedToItsLengthAndFadesOut) {
    AudioClip click{"clip_in", 1500.0f, 900.0f, 0.05f, true, ""};
    std::vector<int16_t> pcm = DeviceAudioOutput::Synthesise(click);
    // The length is duration times sample rate, cut to whole samples; a rate of 48000, for
    // example, would give 2400.
    EXPECT_EQ(pcm.size(), static_cast<size_t>(0.05f * AudioDevice::kSampleRate));
    int loud = 0;
    // Samples are widened to int, where the magnitude of -32768 still fits.
    for (int16_t s : pcm) loud = std::max(loud, std::abs(static_cast<int>(s)));
    EXPECT_GT(loud, 8000);
    // The last sample must be close to zero, because a tone cut off at full swing ends in an
    // audible click.
    EXPECT_LT(std::abs(static_cast<int>(pcm.back())), 200);
}

TEST(AudioOutputTest, TheCommittedSoundsDecodeAndPlayThroughTheMixer) {
    // The disk driver mixes like a sound card but writes to a file nobody hears.
    TempDir dir;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", dir.File("mix.raw").c_str(), 1);
    {
        // The inner block destroys the output and the device before the driver variable is put
        // back and before the temporary folder goes out of scope, as the mixer writes into that
        // folder.
        AudioDevice device;
        ASSERT_TRUE(device.Open(true));
        DeviceAudioOutput out(device, ORBIT_SOURCE_DATA_DIR);
        for (const char* name : {"shot", "hit", "coin", "jump", "hurt", "death", "portal", "button",
                                 "reward", "menu_music", "level_music"}) {
            SCOPED_TRACE(name);
            const std::string path =
                std::string(ORBIT_SOURCE_DATA_DIR) + "/sounds/" + name + ".ogg";
            // LoadFile gives a number that Play accepts; a negative one means the file did not
            // load.
            EXPECT_GE(device.LoadFile(path), 0);
        }
        // Looped, so the short coin sound cannot run out by itself and only Stop explains why it
        // is no longer playing.
        const uint64_t loop = device.Play(
            device.LoadFile(std::string(ORBIT_SOURCE_DATA_DIR) + "/sounds/coin.ogg"), 1.0f, true);
        EXPECT_TRUE(device.IsPlaying(loop));
        device.Stop(loop);
        EXPECT_FALSE(device.IsPlaying(loop));
        AudioClip music{"menu_music", 220.0f, 220.0f, 20.0f, false, "sounds/menu_music.ogg"};
        const uint64_t voice = out.Start(music, 0.5f, true);
        AudioClip tone{"clip_in", 1500.0f, 900.0f, 0.05f, true, ""};
        out.Start(tone, 0.5f, false);
        // A clip with no file is registered on the device under "tone:" plus its name.
        EXPECT_TRUE(device.HasSound("tone:clip_in"));
        // Two, not three: the coin was played directly on the device and so left no entry in the
        // output's history.
        EXPECT_EQ(out.History().size(), 2u);
        out.Stop(voice);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST(AudioOutputTest, PausedSoundsHoldTheirPlaceAndSoundsStartedMeanwhileWaitWithThem) {
    TempDir dir;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", dir.File("mix.raw").c_str(), 1);
    {
        AudioDevice device;
        ASSERT_TRUE(device.Open(true));
        DeviceAudioOutput out(device, ORBIT_SOURCE_DATA_DIR);
        const int music =
            device.LoadFile(std::string(ORBIT_SOURCE_DATA_DIR) + "/sounds/menu_music.ogg");
        const uint64_t before = device.Play(music, 0.5f, true);
        ASSERT_TRUE(device.IsHeard(before));

        out.SetPaused(true);
        EXPECT_TRUE(out.Paused());
        EXPECT_TRUE(device.IsPaused());
        // Played on the device itself while the pause was set through the output, so the hold must
        // apply at device level to old and new voices alike.
        const uint64_t during = device.Play(music, 0.5f, true);
        for (uint64_t v : {before, during}) {
            EXPECT_TRUE(device.IsPlaying(v)) << v;  // held, not stopped
            EXPECT_FALSE(device.IsHeard(v)) << v;
        }
        out.SetPaused(false);
        EXPECT_FALSE(out.Paused());
        for (uint64_t v : {before, during}) EXPECT_TRUE(device.IsHeard(v)) << v;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}
