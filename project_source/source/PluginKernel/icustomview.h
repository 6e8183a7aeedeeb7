#pragma once
// A view the plug-in side may feed while the editor is open. The editor's plug-in-fed views
// implement it, and so does the shell's forwarding handle that stands in for one.
//
// Threading: updateView runs on the UI thread. pushDataValue and sendMessage are the producer
// side: a view that queues what it receives accepts them from one other thread (such as the
// audio thread); a view that applies a message at once must receive it on the UI thread.
class ICustomView {
 public:
  // Consumer: take up what was queued and redraw.
  virtual void updateView() = 0;
  // Producer: one value for the view.
  virtual void pushDataValue(double /*value*/) {}
  // Producer: one message, a record the view knows.
  virtual void sendMessage(void* /*message*/) {}

 protected:
  // Objects are destroyed through their own class, never through this interface.
  ~ICustomView() = default;
};
