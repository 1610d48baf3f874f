/*
 * Builds the cipher's lookup tables at compile time from field arithmetic, then encrypts and
 * decrypts blocks with them. Init must succeed first: it expands the key into one schedule per
 * direction and works out which columns ShiftRows reads from. EncryptBlock and DecryptBlock then
 * differ only in the keys, tables and column sources they pass to RunRounds, which changes no
 * member.
 */
#include "platform/crypto/rijndael.h"

namespace platform::crypto {
namespace {

// Arithmetic in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1.
constexpr uint8_t XTime(uint8_t a) {
    // Multiplies by x. When the top bit is shifted out, 0x1b folds it back into the byte, so 0x80
    // becomes 0x1b.
    return static_cast<uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1b : 0));
}

// Shift-and-add multiplication, where adding is XOR: for each set bit of b, the matching doubling
// of a is added. Mul(0x80, 3) is 0x80 ^ 0x1b = 0x9b.
constexpr uint8_t Mul(uint8_t a, uint8_t b) {
    uint8_t p = 0;
    while (b != 0) {
        if (b & 1) p ^= a;
        a = XTime(a);
        b >>= 1;
    }
    return p;
}

constexpr uint8_t Inverse(uint8_t a) {
    // a^254 is the multiplicative inverse; 0 maps to 0.
    uint8_t result = 1;
    uint8_t base = a;
    // Square and multiply: base runs through a, a^2, a^4 and so on, and the set bits of 254 choose
    // the powers from a^2 to a^128.
    for (int e = 254; e > 0; e >>= 1) {
        if (e & 1) result = Mul(result, base);
        base = Mul(base, base);
    }
    return a == 0 ? 0 : result;
}

constexpr uint8_t Rotl8(uint8_t x, int n) {
    return static_cast<uint8_t>((x << n) | (x >> (8 - n)));
}
constexpr uint32_t Rotr32(uint32_t x, int n) {
    // Shifting a 32-bit word by 32 is undefined, and MakeTables does ask for a rotation by 0.
    return n == 0 ? x : (x >> n) | (x << (32 - n));
}

struct Tables {
    std::array<uint8_t, 256> sbox{};
    std::array<uint8_t, 256> inverseSbox{};
    std::array<std::array<uint32_t, 256>, 4> enc{};
    std::array<std::array<uint32_t, 256>, 4> dec{};
};

constexpr Tables MakeTables() {
    Tables t;
    for (int x = 0; x < 256; ++x) {
        uint8_t b = Inverse(static_cast<uint8_t>(x));
        uint8_t s =
            static_cast<uint8_t>(b ^ Rotl8(b, 1) ^ Rotl8(b, 2) ^ Rotl8(b, 3) ^ Rotl8(b, 4) ^ 0x63);
        t.sbox[x] = s;
        // Filled by output value, so the whole first loop must finish before the second can read
        // the inverse box.
        t.inverseSbox[s] = static_cast<uint8_t>(x);
    }
    for (int x = 0; x < 256; ++x) {
        // A column word holds row 0 in its top byte. The tables fold
        // SubBytes and MixColumns (or their inverses) for one input row.
        uint8_t s = t.sbox[x];
        uint32_t e =
            (uint32_t{Mul(s, 2)} << 24) | (uint32_t{s} << 16) | (uint32_t{s} << 8) | Mul(s, 3);
        uint8_t i = t.inverseSbox[x];
        uint32_t d = (uint32_t{Mul(i, 14)} << 24) | (uint32_t{Mul(i, 9)} << 16) |
                     (uint32_t{Mul(i, 13)} << 8) | Mul(i, 11);
        for (int r = 0; r < 4; ++r) {
            // The matrix columns are rotations of one another, so one word serves all four rows.
            // For x = 0 the box gives 0x63, enc[0][0] is 0xc66363a5 and enc[1][0] is 0xa5c66363.
            t.enc[r][x] = Rotr32(e, 8 * r);
            t.dec[r][x] = Rotr32(d, 8 * r);
        }
    }
    return t;
}

constexpr Tables kTables = MakeTables();

constexpr uint32_t Byte(uint32_t w, int row) {
    return (w >> (24 - 8 * row)) & 0xff;
}

uint32_t Load(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

void Store(uint32_t w, uint8_t* p) {
    p[0] = static_cast<uint8_t>(w >> 24);
    p[1] = static_cast<uint8_t>(w >> 16);
    p[2] = static_cast<uint8_t>(w >> 8);
    p[3] = static_cast<uint8_t>(w);
}

uint32_t SubWord(uint32_t w) {
    return (uint32_t{kTables.sbox[Byte(w, 0)]} << 24) | (uint32_t{kTables.sbox[Byte(w, 1)]} << 16) |
           (uint32_t{kTables.sbox[Byte(w, 2)]} << 8) | uint32_t{kTables.sbox[Byte(w, 3)]};
}

uint32_t InvMixColumn(uint32_t w) {
    // The decryption tables undo the S-box first, so feed them S-box outputs.
    return kTables.dec[0][kTables.sbox[Byte(w, 0)]] ^ kTables.dec[1][kTables.sbox[Byte(w, 1)]] ^
           kTables.dec[2][kTables.sbox[Byte(w, 2)]] ^ kTables.dec[3][kTables.sbox[Byte(w, 3)]];
}

// ShiftRows moves row r left by this many columns; it depends on the block length.
struct Shifts {
    int c1, c2, c3;
};
constexpr Shifts ShiftsFor(int nb) {
    return nb == 8 ? Shifts{1, 3, 4} : Shifts{1, 2, 3};
}

}  // namespace

bool Rijndael::Init(const uint8_t* key, size_t keyBytes, size_t blockBytes) {
    auto valid = [](size_t n) { return n == 16 || n == 24 || n == 32; };
    // Cleared first, so a failed Init on a used object also leaves BlockBytes() at 0.
    nb_ = 0;
    nr_ = 0;
    if (!valid(keyBytes) || !valid(blockBytes)) return false;
    const int nk = static_cast<int>(keyBytes / 4);
    const int nb = static_cast<int>(blockBytes / 4);
    // The longer of key and block sets the rounds. A 16-byte key with a 32-byte block has nk 4 and
    // nb 8, giving 14 rounds and 8 * 15 = 120 words, exactly what the key arrays hold.
    const int nr = (nk > nb ? nk : nb) + 6;
    const int words = nb * (nr + 1);

    uint32_t* w = encryptKeys_.data();
    for (int i = 0; i < nk; ++i) w[i] = Load(key + 4 * i);
    uint8_t rcon = 1;
    for (int i = nk; i < words; ++i) {
        uint32_t temp = w[i - 1];
        if (i % nk == 0) {
            // The first word of each key-length group is rotated by one byte, substituted and
            // mixed with a round constant, which doubles in the field each time.
            temp = SubWord((temp << 8) | (temp >> 24)) ^ (uint32_t{rcon} << 24);
            rcon = XTime(rcon);
        } else if (nk > 6 && i % nk == 4) {
            // Only 32-byte keys get here: their groups are 8 words long and take a second
            // substitution halfway.
            temp = SubWord(temp);
        }
        w[i] = w[i - nk] ^ temp;
    }

    // The equivalent inverse cipher: round keys in reverse order, the inner
    // ones passed through InvMixColumns, so decryption has encryption's shape.
    uint32_t* d = decryptKeys_.data();
    for (int round = 0; round <= nr; ++round) {
        for (int c = 0; c < nb; ++c) {
            uint32_t k = w[(nr - round) * nb + c];
            // The outer two keys stay as they are because no column mixing lies between them and
            // the block's ends.
            d[round * nb + c] = (round == 0 || round == nr) ? k : InvMixColumn(k);
        }
    }
    const Shifts sh = ShiftsFor(nb);
    const int shifts[3] = {sh.c1, sh.c2, sh.c3};
    for (int row = 0; row < 3; ++row) {
        for (int c = 0; c < nb; ++c) {
            // With 8 columns, row 2 shifts by 3: encryption fills column 6 from column 1, and
            // decryption fills column 1 from column 6.
            encryptFrom_[row][c] = static_cast<uint8_t>((c + shifts[row]) % nb);
            decryptFrom_[row][c] = static_cast<uint8_t>((c + nb - shifts[row]) % nb);
        }
    }
    nb_ = nb;
    nr_ = nr;
    return true;
}

void Rijndael::EncryptBlock(const uint8_t* in, uint8_t* out) const {
    RunRounds(encryptKeys_.data(), kTables.enc, kTables.sbox, encryptFrom_, in, out);
}

void Rijndael::DecryptBlock(const uint8_t* in, uint8_t* out) const {
    RunRounds(decryptKeys_.data(), kTables.dec, kTables.inverseSbox, decryptFrom_, in, out);
}

// Both directions have the same shape (the decryption keys were prepared for
// it): a key, the table rounds, and a last round of the plain box.
void Rijndael::RunRounds(const uint32_t* rk, const RoundTables& tables,
                         const std::array<uint8_t, 256>& box, const ColumnSources& from,
                         const uint8_t* in, uint8_t* out) const {
    const int nb = nb_;
    const uint8_t* from1 = from[0].data();
    const uint8_t* from2 = from[1].data();
    const uint8_t* from3 = from[2].data();
    uint32_t s[8];
    uint32_t t[8];
    // The whole block is read into s before anything is written to out, which is what lets in and
    // out be the same buffer.
    for (int c = 0; c < nb; ++c) s[c] = Load(in + 4 * c) ^ rk[c];
    for (int round = 1; round < nr_; ++round) {
        rk += nb;
        for (int c = 0; c < nb; ++c) {
            // Each output column takes one byte from four input columns, one per row, so a single
            // step does the substitution, row shift, column mixing and key addition.
            t[c] = tables[0][Byte(s[c], 0)] ^ tables[1][Byte(s[from1[c]], 1)] ^
                   tables[2][Byte(s[from2[c]], 2)] ^ tables[3][Byte(s[from3[c]], 3)] ^ rk[c];
        }
        // The new columns wait in t because later columns of the same round still need the old
        // values in s.
        for (int c = 0; c < nb; ++c) s[c] = t[c];
    }
    rk += nb;
    for (int c = 0; c < nb; ++c) {
        // The last round mixes no columns, so it uses the plain box instead of the tables.
        uint32_t w =
            (uint32_t{box[Byte(s[c], 0)]} << 24) | (uint32_t{box[Byte(s[from1[c]], 1)]} << 16) |
            (uint32_t{box[Byte(s[from2[c]], 2)]} << 8) | uint32_t{box[Byte(s[from3[c]], 3)]};
        Store(w ^ rk[c], out + 4 * c);
    }
}

}  // namespace platform::crypto
