#pragma once
#include <QStringList>
#include <QUrl>
#include <functional>

// The internet check started by the login form: whether the workstation reaches the internet,
// found by a real request to the addresses the store set (Configuracao dsUrlTesteInternet1..3,
// none built in), tried in order until one answers. It sets the program-wide flag
// InternetConectada() that the postal-code look-ups, maps and e-mails read; with no address set
// the flag keeps what the system's network state gave it (AcompanhaInternet). No error reaches
// the user.
class TConexao2 {
public:
    using Alcanca = std::function<bool(const QUrl&)>;

    // True at the first address that answers (the later ones are not asked); false when none does.
    static bool algumResponde(const QStringList& enderecos, const Alcanca& alcanca);
    // One real attempt: a GET of the address (any answer below 400 counts), 10 s to connect.
    static bool responde(const QUrl& url);
    // One check now, on the calling thread: sets the flag (nothing when `enderecos` is empty).
    static void executa(const QStringList& enderecos, const Alcanca& alcanca = &TConexao2::responde);
    // Reads the addresses from the settings in force (calling thread's connection) and runs one
    // check on a thread of its own after `esperaMs`, without waiting for it.
    static void inicia(int esperaMs = 800);
    // How many started checks have not finished yet.
    static int emAndamento();
};
