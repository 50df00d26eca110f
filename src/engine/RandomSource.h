#pragma once

// Where a roll's chance comes from. The program draws from SystemRandomSource; tests hand
// out scripted draws and check which die sizes were asked for.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    // Called once at the start of every roll, before its first draw.
    virtual void reseed() = 0;
    // A whole number from 1 to n, each equally likely; n is at least 1.
    virtual int face(int n) = 0;
    // A whole number from 0 to n - 1, each equally likely; n is at least 1.
    virtual int zeroBased(int n) = 0;
};
