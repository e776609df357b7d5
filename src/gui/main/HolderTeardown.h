#pragma once
// The holders' teardown step: the slot is emptied before its object is deleted,
// so that a destructor asking the holder for that object gets null.

template <typename T> void deleteAndNull(T *&pointer)
{
    T *object = pointer;
    pointer = nullptr;
    delete object;
}
