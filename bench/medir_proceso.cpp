// Runs a command with standard input and output as given by the caller and
// prints its wall-clock time (seconds) and peak resident memory (KB), for
// systems without /usr/bin/time.
//
//   medir_proceso ORDEN [ARGUMENTOS...]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "uso: medir_proceso ORDEN [ARGUMENTOS...]\n");
    return 2;
  }
  auto inicio = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  int estado = 0;
  rusage uso{};
  wait4(pid, &estado, 0, &uso);
  std::chrono::duration<double> s = std::chrono::steady_clock::now() - inicio;
  std::fprintf(stderr, "%.3f %ld\n", s.count(), uso.ru_maxrss);
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : 128;
}
