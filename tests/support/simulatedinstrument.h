#pragma once

// A simulated instrument on the far end of a real pseudo-terminal.
//
// The instrument owns a pty pair: the application (or a probe) opens slavePath() (/dev/pts/N) with
// QSerialPort as it would open a USB port, and the instrument reads the master side, splits what it
// receives into frames of the device protocol, records each one and answers it as an instrument
// would. Frames are parsed and built independently of the application's framer
// (tests/support/protocolframes.h). Everything runs on the thread that created the instrument, through
// the event loop (use QTRY_* / QSignalSpy::wait in tests).
//
//   TolvexTest::SimulatedInstrument device;        // type 100 (Plover 1), id 1-2-3, firmware 1.2.3
//   device.setOptions("SR=1000000,3000000;BW=1,10,100;PR=4");
//   ZData::DM::SerialPort::instance().portName() = device.slavePath();
//   ZData::DM::SerialPort::instance().open(QString());
//   QTRY_COMPARE(device.frames().size(), 4);
//   QCOMPARE(device.frames().at(1).command, quint16(0xD001));
//
// Identity: setDeviceId (three numbers, sent as 12 little-endian bytes), setFulltype (type in the
// low 12 bits; anything above 0x0FFF, for example bootloaderFulltype(100), is the bootloader),
// setFirmware, setOptions (the D_GET_OPTIONS text). setReplyPayload overrides the payload of one
// command (for example an 11-byte id); setResponder gives any command a computed reply.
//
// Replies: each reply carries the request's command and frame number, the instrument's fulltype and
// the request's options. D_GET_DEVICE_ID, D_GET_DEVICE_TYPE, D_GET_FIRMWARE_VERSION, D_GET_OPTIONS,
// B_INIT_UPDATE and B_SEND_MAINAPP_CHUNK are built in; the keep-alive 0xD000 is never answered; any
// other command is answered with an empty payload unless a responder or payload is set.
//
// Firmware: B_INIT_UPDATE (payload: image size as little-endian int32, options: chunk count) starts
// a new image; each B_SEND_MAINAPP_CHUNK stores its payload at options x 512. flashedImage() gives the
// reassembled image.
//
// PR scan personality (enablePRScan): DA_GET_SCAN_DATA (0xDA00) is answered from the request
// itself: payload "bandwidth index, n, n x int64 frequency"; reply "float count, float 0" and per
// requested frequency (re, im) of S11 (options 1), of S21 (options 2), or S11 then S21 (options 0),
// each from that channel's function of the frequency. setPRScanAnnouncedCount makes the replies
// (from now on, or only the next `times`) announce another count (the points sent stay those of the
// request); truncatePRScanReplies cuts the next replies' payloads short; overwriteScanReplyValues
// puts another value (a NaN, say) into the next replies, PR or VR. Faults apply as to any
// command (LATE, SILENCE, ...). prScanRequests() lists the requests answered so far. A 0xDA00
// request whose options are not 0, 1 or 2 is refused (never answered, also with a responder set) and
// counted in refusedScanRequests(); so does any PR type (23, 100, 107) without the personality.
//
// DLT scan personality (enableDLTScan): DA_GET_DBG_DATA (0xDA0D) is answered from the request
// itself: payload n x uint64 frequency (little-endian), options n; reply options n (or what
// setReplyOptions gives) and per requested frequency one record of three little-endian float32
// values, REFLECTED, INCIDENT, TRANSMITTED, each from that channel's function of the frequency.
// damageDLTScanReplies spoils the next replies: another announced count M, another number of
// records (fewer cut the payload short, more repeat the last frequency's values) or one value
// replaced (NaN, infinity). dltScanRequests() lists the requests answered so far. Faults apply as to
// any command.
//
// VR scan personality (enableVRScan): type 8, firmware 2.2.0; DA_GET_SCAN_DATA (0xDA00) is answered
// from the request itself: payload "bandwidth index, n, n x u64 frequency"; reply "float count,
// float 0" and per requested frequency (re, im) of the reflection function. setVRScanAnnouncedCount
// makes the replies (from now on, or only the next `times`) announce another count (the points sent
// stay those of the request); overwriteScanReplyValues applies as for PR. The CW command 0xD1C4 is
// answered with an empty payload. vrScanRequests() lists the scan requests answered so far. Faults
// apply as to any command.
//
// SSA scan personality (enableSSAScan): type 104, firmware 1.2.1, the options of an SSA instrument
// (SR 24 MHz..12 GHz, PC, BW, RFI, RFO -5,-10,-14,-20, RFP). DA_GET_SCAN_DATA (0xDA00) is answered
// from its 21-byte request "int64 start Hz, int64 stop Hz, int16 count, int8 bw, int8 scan mode,
// int8 rfi": n = count points, point i at f = start + i (stop - start) / n Hz (double), sent as
// n float(f / 1e6) MHz followed by n levels float(L(f)) dBm (little-endian). setSSAScanReply makes
// the replies hold another number of points (more or fewer than asked) and appends extra bytes (a
// payload cut mid-float); queueSSAReplyEdit shapes single replies (short, a NaN or a frequency off
// the slice); setSSALevel swaps L; setOptions reports other options (RF inputs, output levels).
// DA_SET_GENERATOR (0xDA01) is answered empty.
// ssaScanRequests() and ssaGeneratorRequests() decode the requests answered so far. Faults apply as
// to any command.
//
// Faults (queued per command, each used by one request; times < 0 keeps it for every request):
//   SILENCE        no reply at all
//   LATE           the reply is written delay_ms later
//   BAD_CHECKSUM   the header checksum is wrong
//   BAD_CRC        the CRC-32 is wrong
//   WRONG_COMMAND  the reply carries `command` instead of the request's command
//   SPLIT          the reply is written in `pieces` writes, delay_ms apart
//   NOISE          `noise` bytes (no 0xAA in them by default) come first, in a separate write
//                  delay_ms before the frame when delay_ms > 0, else in the same write
//   HOLD           the reply is kept until the test calls releaseHeldReplies() (heldReplies()
//                  counts the replies kept), so a test acts while a request is out with no time
//                  bound of its own; late(0) lets a request through unchanged ahead of it

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QtGlobal>

#include <complex>
#include <functional>
#include <optional>

class QSocketNotifier;

namespace TolvexTest {

// One frame the instrument received, as it came off the wire.
struct ReceivedFrame
{
    quint16 command = 0;
    quint16 frame = 0;
    quint16 fulltype = 0;
    quint16 options = 0;
    quint16 length = 0;
    quint16 checksum = 0;
    QByteArray payload;
    bool checksum_ok = false; // the header checksum matches the sender's rule
    bool crc_ok = false;      // the CRC-32 matches
    QByteArray raw;           // the whole frame, start byte included
};

// Puts value (little-endian float) in place of float number index after the first head bytes of
// payload; in place of every float after the head when index < 0. Past the payload's end nothing
// changes. For replies that should carry a NaN or an infinity.
void overwriteFloats(QByteArray& payload, int head, int index, float value);

struct InstrumentFault
{
    enum class EKind
    {
        SILENCE,
        LATE,
        BAD_CHECKSUM,
        BAD_CRC,
        WRONG_COMMAND,
        SPLIT,
        NOISE,
        HOLD
    };

    EKind kind = EKind::SILENCE;
    int delay_ms = 0;           // LATE, SPLIT (between pieces), NOISE (before the frame)
    quint16 command = 0;        // WRONG_COMMAND
    int pieces = 2;             // SPLIT
    QByteArray noise = QByteArray("\x01\x02\x03", 3); // NOISE

    static InstrumentFault silence() { return {}; }
    static InstrumentFault late(int delay_ms);
    static InstrumentFault badChecksum();
    static InstrumentFault badCrc();
    static InstrumentFault wrongCommand(quint16 command);
    static InstrumentFault split(int pieces, int delay_ms);
    static InstrumentFault noiseFirst(const QByteArray& noise, int delay_ms = 0);
    static InstrumentFault hold();
};

class SimulatedInstrument : public QObject
{
    Q_OBJECT

public:
    static constexpr int CHUNK_SIZE = 512;

    // Opens a new pty pair; isValid() tells whether that worked.
    explicit SimulatedInstrument(QObject* parent = nullptr);
    ~SimulatedInstrument() override;

    bool isValid() const { return _master_fd >= 0; }
    // The path the application opens (/dev/pts/N).
    QString slavePath() const { return _slave_path; }

    // Fulltype of a type running its bootloader.
    static quint16 bootloaderFulltype(quint16 type) { return quint16(0x1000u | (type & 0x0FFFu)); }

    void setDeviceId(quint32 a, quint32 b, quint32 c);
    void setFulltype(quint16 fulltype) { _fulltype = fulltype; }
    quint16 fulltype() const { return _fulltype; }
    void setFirmware(quint32 major, quint32 minor, quint32 patch);
    void setOptions(const QString& text) { _options = text; }

    // The payload answered to command from now on (replaces the built-in one).
    void setReplyPayload(quint16 command, const QByteArray& payload);
    // A computed reply payload for command; takes precedence over setReplyPayload.
    void setResponder(quint16 command, std::function<QByteArray(const ReceivedFrame&)> responder);
    // The options word of command's replies (by default the request's options).
    void setReplyOptions(quint16 command, std::function<quint16(const ReceivedFrame&)> options);
    // Back to the built-in replies, no faults, no damaged scan replies.
    void clearOverrides();

    // Queues a fault for the next `times` requests of command (times < 0: every request).
    void addFault(quint16 command, const InstrumentFault& fault, int times = 1);
    void clearFaults() { _faults.clear(); }
    // Replies kept by HOLD faults, and their release: written at once, oldest first.
    int heldReplies() const { return _held.size(); }
    void releaseHeldReplies();

    // Writes raw bytes to the application at once.
    void writeRaw(const QByteArray& bytes);
    // Hangs up the line as an unplugged USB instrument does: both sides of the pty are closed, so
    // the application's open port reads end-of-file; the instrument is invalid afterwards.
    void hangUp();

    // Every frame received so far, oldest first; commands() their command codes.
    const QList<ReceivedFrame>& frames() const { return _frames; }
    QList<quint16> commands() const;
    int countOf(quint16 command) const;
    void clearFrames() { _frames.clear(); }
    // Bytes received that did not belong to a frame (before a start byte).
    QByteArray strayBytes() const { return _stray; }

    // Firmware update: the declared size and chunk count of the last B_INIT_UPDATE, and the image
    // the chunks rebuilt so far (exactly the declared size once every chunk arrived).
    int declaredImageSize() const { return _declared_size; }
    int declaredChunkCount() const { return _declared_chunks; }
    QByteArray flashedImage() const;
    QList<int> receivedChunks() const { return _chunk_indexes; }

    // PR scan personality; see above.
    using ChannelFunction = std::function<std::complex<float>(quint64 frequency_hz)>;
    struct PRScanRequest
    {
        quint16 options = 0;
        quint8 bandwidth_idx = 0;
        QList<quint64> frequencies;
    };
    void enablePRScan(ChannelFunction s11 = defaultS11(), ChannelFunction s21 = defaultS21());
    // The count the replies announce from now on (times < 1) or in the next `times` replies only;
    // std::nullopt: the request's count.
    void setPRScanAnnouncedCount(std::optional<float> count, int times = -1)
    {
        _pr_announced_count = count;
        _pr_announced_times = times;
    }
    // The next `times` scan replies keep only the first `bytes` bytes of their payload.
    void truncatePRScanReplies(int bytes, int times = 1)
    {
        _pr_truncate_bytes = bytes;
        _pr_truncate_times = times;
    }
    // The next `times` scan replies (PR or VR) carry value in float `index` of their points (0: the
    // first value of the first point, in reply order), or in every float of their points when
    // index < 0.
    void overwriteScanReplyValues(int index, float value, int times = 1)
    {
        _scan_value_index = index;
        _scan_value = value;
        _scan_value_times = times;
    }
    const QList<PRScanRequest>& prScanRequests() const { return _pr_requests; }
    int refusedScanRequests() const { return _refused_scan_requests; }
    // S11 (f / 1e10, 0.5) and S21 (0.25, -f / 1e10), f in Hz.
    static ChannelFunction defaultS11();
    static ChannelFunction defaultS21();
    static PRScanRequest parsePRScanRequest(const ReceivedFrame& frame);

    // DLT scan personality; see above.
    using ScalarFunction = std::function<float(quint64 frequency_hz)>;
    struct DLTScanRequest
    {
        quint16 options = 0;
        QList<quint64> frequencies;
    };
    void enableDLTScan(ScalarFunction reflected = defaultReflected(), ScalarFunction incident = defaultIncident(),
                       ScalarFunction transmitted = defaultTransmitted());
    struct DLTReplyDamage
    {
        std::optional<quint16> announced; // the options word M instead of the request's count
        std::optional<int> records;       // the records held instead of one per requested frequency
        std::optional<float> value;       // replaces channel `channel` of record `record`
        int record = 0;
        int channel = 0;
    };
    // The next `times` DLT scan replies carry this damage (queued after any damage still pending).
    void damageDLTScanReplies(const DLTReplyDamage& damage, int times = 1);
    const QList<DLTScanRequest>& dltScanRequests() const { return _dlt_requests; }
    void clearDLTScanRequests() { _dlt_requests.clear(); }
    // REFLECTED 0.01, INCIDENT 0.001, TRANSMITTED f / 1e10 (in double, then rounded to float), f in Hz.
    static ScalarFunction defaultReflected();
    static ScalarFunction defaultIncident();
    static ScalarFunction defaultTransmitted();
    static DLTScanRequest parseDLTScanRequest(const ReceivedFrame& frame);

    // VR scan personality; see above. A request has the PR request's shape (options 0).
    using VRScanRequest = PRScanRequest;
    void enableVRScan(ChannelFunction s11 = defaultS11());
    // As setPRScanAnnouncedCount.
    void setVRScanAnnouncedCount(std::optional<float> count, int times = -1)
    {
        _vr_announced_count = count;
        _vr_announced_times = times;
    }
    const QList<VRScanRequest>& vrScanRequests() const { return _vr_requests; }

    // SSA scan personality; see above.
    using LevelFunction = std::function<float(double frequency_hz)>;
    struct SSAScanRequest
    {
        quint16 options = 0;
        int length = 0; // payload bytes
        qint64 start_hz = 0;
        qint64 stop_hz = 0;
        qint16 count = 0;
        qint8 bw_index = 0;
        qint8 scan_mode = 0;
        qint8 rfi_index = 0;
    };
    struct SSAGeneratorRequest
    {
        quint16 options = 0;
        int length = 0; // payload bytes
        qint64 target_hz = 0;
        qint8 rfo_index = 0;
        qint8 mode = 0;
    };
    void enableSSAScan(LevelFunction level = defaultSSALevel());
    // The level function of the replies answered from now on (a through, then a device under test).
    void setSSALevel(LevelFunction level) { _ssa_level = std::move(level); }
    // The points the next replies hold (std::nullopt: the request's count) and bytes appended after
    // them (zeros).
    void setSSAScanReply(std::optional<int> points, int extra_bytes = 0)
    {
        _ssa_reply_points = points;
        _ssa_extra_bytes = extra_bytes;
    }
    // One scan reply that departs from the faithful answer: it holds `points` points instead of the
    // request's count, and/or point `index` gets the given frequency (Hz) and/or level (NaN and
    // infinities allowed). Queued edits shape the next replies, one each, in order.
    struct SSAReplyEdit
    {
        std::optional<int> points;
        int index = -1;
        std::optional<double> frequency_hz;
        std::optional<float> level;
    };
    void queueSSAReplyEdit(const SSAReplyEdit& edit) { _ssa_reply_edits.append(edit); }
    const QList<SSAScanRequest>& ssaScanRequests() const { return _ssa_requests; }
    const QList<SSAGeneratorRequest>& ssaGeneratorRequests() const { return _ssa_generator_requests; }
    void clearSSARequests()
    {
        _ssa_requests.clear();
        _ssa_generator_requests.clear();
    }
    // -50 + f / 1e8 dBm, f in Hz.
    static LevelFunction defaultSSALevel();
    static SSAScanRequest parseSSAScanRequest(const ReceivedFrame& frame);
    static SSAGeneratorRequest parseSSAGeneratorRequest(const ReceivedFrame& frame);

signals:
    void signalFrameReceived(const TolvexTest::ReceivedFrame& frame);

private:
    struct PendingFault
    {
        InstrumentFault fault;
        int times = 1;
    };

    void slotReadable();
    void parseBuffer();
    void handleFrame(const ReceivedFrame& frame);
    bool builtInPayload(const ReceivedFrame& frame, QByteArray& payload);
    void sendReply(const ReceivedFrame& request, const QByteArray& payload);
    bool takeFault(quint16 command, InstrumentFault& fault);
    void writeLater(const QByteArray& bytes, int delay_ms);

    int _master_fd = -1;
    int _slave_fd = -1;
    QString _slave_path;
    QSocketNotifier* _notifier = nullptr;
    QByteArray _buffer;
    QByteArray _stray;
    QList<ReceivedFrame> _frames;

    quint32 _id[3] = {1, 2, 3};
    quint16 _fulltype = 100;
    quint32 _firmware[3] = {1, 2, 3};
    QString _options;
    QHash<quint16, QByteArray> _payloads;
    QHash<quint16, std::function<QByteArray(const ReceivedFrame&)>> _responders;
    QHash<quint16, std::function<quint16(const ReceivedFrame&)>> _reply_options;
    QHash<quint16, QList<PendingFault>> _faults;
    QList<QByteArray> _held;

    QByteArray prScanPayload(const ReceivedFrame& frame);
    // The count a scan reply announces (the request's n unless an override is due), counting down
    // an override given for a number of replies.
    static float announcedCount(std::optional<float>& count, int& times, int requested);
    // Applies overwriteScanReplyValues to a reply built (its 8-byte head, then the points).
    void overwriteValues(QByteArray& reply);
    int _scan_value_index = 0;
    float _scan_value = 0.0f;
    int _scan_value_times = 0;
    bool _pr_scan = false;
    ChannelFunction _pr_s11;
    ChannelFunction _pr_s21;
    std::optional<float> _pr_announced_count;
    int _pr_announced_times = -1;
    QList<PRScanRequest> _pr_requests;
    int _refused_scan_requests = 0;
    int _pr_truncate_bytes = 0;
    int _pr_truncate_times = 0;

    QByteArray dltScanPayload(const ReceivedFrame& frame);
    bool _dlt_scan = false;
    ScalarFunction _dlt_channels[3];
    QList<DLTScanRequest> _dlt_requests;
    QList<QPair<DLTReplyDamage, int>> _dlt_damages;
    // The options word of the reply being built, when its personality gives one.
    std::optional<quint16> _built_in_options;
    QByteArray vrScanPayload(const ReceivedFrame& frame);
    bool _vr_scan = false;
    ChannelFunction _vr_s11;
    std::optional<float> _vr_announced_count;
    int _vr_announced_times = -1;
    QList<VRScanRequest> _vr_requests;

    QByteArray ssaScanPayload(const ReceivedFrame& frame);
    bool _ssa_scan = false;
    LevelFunction _ssa_level;
    std::optional<int> _ssa_reply_points;
    int _ssa_extra_bytes = 0;
    QList<SSAReplyEdit> _ssa_reply_edits;
    QList<SSAScanRequest> _ssa_requests;
    QList<SSAGeneratorRequest> _ssa_generator_requests;

    int _declared_size = 0;
    int _declared_chunks = 0;
    QByteArray _image;
    QList<int> _chunk_indexes;
};

} // namespace TolvexTest

Q_DECLARE_METATYPE(TolvexTest::ReceivedFrame)
