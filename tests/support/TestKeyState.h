#pragma once

// A keyboard for tests: the keys it holds down are the ones the test pressed.

#include "KeyState.h"

#include <set>

class TestKeyState : public Vantor::KeyState
{
public:
    bool IsKeyDown(int keyCode) const override { return m_down.count(keyCode) > 0; }

    void Press(int keyCode) { m_down.insert(keyCode); }
    void Release(int keyCode) { m_down.erase(keyCode); }

private:
    std::set<int> m_down;
};
