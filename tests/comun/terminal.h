// The program on a pseudo-terminal, for the tests of the console's terminal
// mode: keys typed, the screen read, signals sent, the exit status waited for.
#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <chrono>
#include <csignal>
#include <string>

namespace apoyo {

// The program (EFEMERIDES_BIN) on an 80-column pseudo-terminal.
class en_terminal {
 public:
  en_terminal() {
    winsize w{};
    w.ws_row = 25;
    w.ws_col = 80;
    // The terminal is made, and its modes read, before the program starts:
    // once started, the program may change them at any moment.
    int esclavo = -1;
    if (openpty(&fd_, &esclavo, nullptr, nullptr, &w) != 0) return;
    tcgetattr(fd_, &iniciales_);
    pid_ = fork();
    if (pid_ == 0) {
      close(fd_);
      if (login_tty(esclavo) != 0) _exit(126);
      execl(EFEMERIDES_BIN, EFEMERIDES_BIN, static_cast<char*>(nullptr));
      _exit(127);
    }
    close(esclavo);
  }
  ~en_terminal() {
    if (pid_ > 0 && !terminado_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(fd_);
  }
  en_terminal(const en_terminal&) = delete;
  en_terminal& operator=(const en_terminal&) = delete;

  // Reads until `texto` has been shown (or 5 seconds pass).
  const std::string& esperar(const std::string& texto) {
    auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (visto_.find(texto) == std::string::npos && std::chrono::steady_clock::now() < limite)
      leer_algo(100);
    return visto_;
  }
  void teclear(const std::string& teclas) {
    for (char c : teclas) {
      ASSERT_EQ(write(fd_, &c, 1), 1);
      usleep(5000);
    }
  }
  void enviar(int senal) { kill(pid_, senal); }
  // The exit status, or -1 when the program has not ended within 5 seconds
  // (it is then killed).
  // Once the program has closed the terminal, poll no longer waits (the
  // hang-up is always ready), so the wait is timed by the clock.
  int estado() {
    auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < limite) {
      int s = 0;
      if (waitpid(pid_, &s, WNOHANG) == pid_) {
        terminado_ = true;
        while (leer_algo(0)) {
        }
        return WIFEXITED(s) ? WEXITSTATUS(s) : 128 + WTERMSIG(s);
      }
      if (!leer_algo(10)) usleep(10000);
    }
    return -1;
  }
  // The terminal's modes before the program started.
  const termios& modos_iniciales() const { return iniciales_; }
  // The terminal's modes as the program left them.
  termios modos() const {
    termios t{};
    tcgetattr(fd_, &t);
    return t;
  }
  const std::string& visto() const { return visto_; }

 private:
  bool leer_algo(int espera_ms) {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, espera_ms) <= 0) return false;
    char buf[4096];
    ssize_t n = read(fd_, buf, sizeof buf);
    if (n <= 0) return false;
    visto_.append(buf, static_cast<size_t>(n));
    return true;
  }
  int fd_ = -1;
  pid_t pid_ = -1;
  termios iniciales_{};
  bool terminado_ = false;
  std::string visto_;
};

}  // namespace apoyo
