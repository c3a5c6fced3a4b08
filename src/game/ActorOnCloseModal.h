#pragma once

// Something a window reports back to when it is done with.
class ActorOnCloseModal {
public:
    virtual ~ActorOnCloseModal() = default;
    virtual void onCancel() = 0;
    virtual void onOk() = 0;
};
