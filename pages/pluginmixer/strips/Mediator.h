#pragma once

/** Told by a colleague whenever the colleague changed in a way that concerns it. */
template <typename Colleague> class Mediator
{
public:
    virtual void MediateChange(const Colleague& changed) = 0;
    virtual ~Mediator() = default;
};

/** Holds the one mediator a colleague tells about its changes (not owned). */
template <typename Colleague> class HasMediator
{
public:
    virtual void RegisterMediator(Mediator<Colleague>* mediator) { m_mediator = mediator; }
    /** Clears the mediator, whichever pointer is given. */
    virtual void DeregisterMediator(Mediator<Colleague>*) { m_mediator = nullptr; }
    virtual ~HasMediator() = default;

    Mediator<Colleague>* GetMediator() const noexcept { return m_mediator; }

protected:
    Mediator<Colleague>* m_mediator = nullptr;
};
