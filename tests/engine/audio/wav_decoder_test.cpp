/*
 * Feeds WAV files built in memory to DecodeWav and checks either the clip or the refusal. Playable
 * input must give back its format and exact sample bytes, and extra chunks, an extensible header
 * or a partial last frame do not stop it. Each row of the rejection table must give no clip and
 * exactly one error line naming the sound, which is why the log is cleared before each decode.
 */
#include "engine/audio/wav_decoder.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "tests/engine/audio/wav_bytes.h"

namespace engine {
namespace {

using namespace engine::testing;

// One playable layout. The duration is frames / rate whatever the channels and bits, so 22050
// frames at 11025 last 2.0 s. The row with 0 frames is a valid file that gives an empty clip, not
// a refusal.
struct FormatCase {
  std::uint16_t channels;
  std::uint16_t bits;
  std::uint32_t rate;
  std::size_t frames;
  double duration;
};

TEST(WavDecoderTest, ReadsEveryPlayablePcmLayout) {
  const FormatCase kCases[] = {
      {1, 16, 8000, 4000, 0.5},  {2, 16, 44100, 44100, 1.0},
      {1, 8, 11025, 22050, 2.0}, {2, 8, 22050, 5512, 5512.0 / 22050},
      {1, 16, 48000, 0, 0.0},
  };
  for (const FormatCase& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.channels << "ch " << c.bits << "bit " << c.rate);
    const auto clip = DecodeWav(PcmWav(c.channels, c.rate, c.bits, c.frames), "Shot");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "Shot");
    EXPECT_EQ(clip->channels, c.channels);
    EXPECT_EQ(clip->bitsPerSample, c.bits);
    EXPECT_EQ(clip->sampleRate, static_cast<int>(c.rate));
    EXPECT_EQ(clip->frameCount(), c.frames);
    EXPECT_EQ(clip->samples, Samples(c.channels, c.bits, c.frames));
    EXPECT_DOUBLE_EQ(clip->duration(), c.duration);
  }
}

TEST(WavDecoderTest, SkipsOtherChunksAndTheirPadding) {
  const Bytes odd = {1, 2, 3};  // an odd size is followed by a pad byte
  // LIST declares 3 bytes but takes up 4, so a reader that forgot the pad byte would look for the
  // next header one byte early. The chunk after the data must be tolerated too.
  const Bytes file =
      Riff({Chunk("LIST", odd), Chunk("fmt ", FmtBody(1, 1, 8000, 16)), Chunk("fact", Bytes(4, 9)),
            Chunk("data", Samples(1, 16, 80)), Chunk("id3 ", odd)});
  const auto clip = DecodeWav(file, "Hit");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->frameCount(), 80u);
  EXPECT_EQ(clip->samples, Samples(1, 16, 80));
}

TEST(WavDecoderTest, ReadsTheExtensibleHeaderOfPcm) {
  Bytes fmt = FmtBody(0xFFFE, 2, 44100, 16);
  PutU16(fmt, 22);  // extension size
  PutU16(fmt, 16);  // valid bits
  PutU32(fmt, 3);   // speaker mask
  PutU16(fmt, 1);   // sub-format: PCM, then the rest of its GUID
  // The basic 16 bytes, the 2-byte extension size and the 22 bytes it declares make 40. The last
  // 14 are filler, so decoding succeeds without a genuine GUID tail.
  fmt.resize(40, 0x10);
  const auto clip = DecodeWav(Riff({Chunk("fmt ", fmt), Chunk("data", Samples(2, 16, 441))}), "X");
  ASSERT_TRUE(clip);
  EXPECT_DOUBLE_EQ(clip->duration(), 0.01);
}

TEST(WavDecoderTest, DropsATrailingPartialFrame) {
  Bytes data = Samples(2, 16, 10);
  data.push_back(1);  // a stray byte after the last whole stereo frame
  data.push_back(2);
  const auto clip =
      DecodeWav(Riff({Chunk("fmt ", FmtBody(1, 2, 1000, 16)), Chunk("data", data)}), "X");
  ASSERT_TRUE(clip);
  // The 42 data bytes at 4 a frame make 10 whole frames with 2 bytes over, and the clip keeps the
  // first 40.
  EXPECT_EQ(clip->frameCount(), 10u);
  EXPECT_EQ(clip->samples.size(), 40u);
}

struct BrokenCase {
  const char* what;
  Bytes bytes;
};

TEST(WavDecoderTest, RejectsAndLogsFilesThatCannotPlay) {
  const Bytes fmt = Chunk("fmt ", FmtBody(1, 1, 8000, 16));
  const Bytes data = Chunk("data", Samples(1, 16, 100));
  Bytes truncated = PcmWav(1, 8000, 16, 100);
  // The data header still declares all 200 sample bytes, one more than the file now holds.
  truncated.resize(truncated.size() - 1);
  Bytes headerOnly = PcmWav(1, 8000, 16, 100);
  // Eight bytes cover the RIFF tag and its size, and stop before the WAVE tag.
  headerOnly.resize(8);
  // The block size row declares 2 bytes a frame where two 16-bit channels need 4. The last row's
  // declared size would wrap round if added to its offset in 32 bits.
  const BrokenCase kCases[] = {
      {"empty", {}},
      {"only the RIFF header", headerOnly},
      {"not RIFF",
       [] {
         Bytes b = PcmWav(1, 8000, 16, 10);
         b[0] = 'X';
         return b;
       }()},
      {"not WAVE", Riff({fmt, data}, "AVI ")},
      {"no format chunk", Riff({data})},
      {"no data chunk", Riff({fmt})},
      {"format chunk too short", Riff({Chunk("fmt ", Bytes(14, 1)), data})},
      {"IEEE float", Riff({Chunk("fmt ", FmtBody(3, 1, 8000, 32)), data})},
      {"ADPCM", Riff({Chunk("fmt ", FmtBody(2, 1, 8000, 4, 256)), data})},
      {"24-bit", Riff({Chunk("fmt ", FmtBody(1, 1, 8000, 24)), data})},
      {"three channels", Riff({Chunk("fmt ", FmtBody(1, 3, 8000, 16)), data})},
      {"no channels", Riff({Chunk("fmt ", FmtBody(1, 0, 8000, 16)), data})},
      {"sample rate 0", Riff({Chunk("fmt ", FmtBody(1, 1, 0, 16)), data})},
      {"wrong block size", Riff({Chunk("fmt ", FmtBody(1, 2, 8000, 16, 2)), data})},
      {"data cut short", truncated},
      {"data size past the end", Riff({fmt, Chunk("data", Samples(1, 16, 10), 0xFFFFFFF0)})},
  };
  for (const BrokenCase& c : kCases) {
    SCOPED_TRACE(c.what);
    Log::ClearRecent();
    EXPECT_FALSE(DecodeWav(c.bytes, "Broken"));
    const auto lines = Log::Recent();
    // This has to be an ASSERT, since the lines below read the first entry and an empty log has
    // none.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find("'Broken'"), std::string::npos);
  }
}

}  // namespace
}  // namespace engine
