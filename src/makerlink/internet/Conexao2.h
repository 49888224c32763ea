#pragma once
#include <QStringList>
#include <QUrl>
#include <functional>

// The internet check started by the login form: whether the workstation reaches the internet,
// found by a real request to well-known public sites, tried in order until one answers. The store
// may name its own addresses (Configuracao dsUrlTesteInternet1..3); without them the check asks
// the public sites of enderecosPadrao(). It sets the program-wide flag InternetConectada() that the
// postal-code look-ups, maps and e-mails read, and nothing else does: until the first check ends
// the flag is off. The main window's status bar shows the result (TFormPrincipal::MostraInternet).
// No error reaches the user.
class TConexao2 {
public:
    using Alcanca = std::function<bool(const QUrl&)>;

    // The home pages asked when the store named none: widely used public sites over HTTPS, so an
    // answer comes from the site itself (a certificate checked for its name), never from a router
    // or portal of the local network.
    static QStringList enderecosPadrao();
    // The addresses of a check: the store's, in order, or the public ones when it named none.
    static QStringList enderecos();
    // True at the first address that answers (the later ones are not asked); false when none does.
    static bool algumResponde(const QStringList& enderecos, const Alcanca& alcanca);
    // One real attempt: a GET of the address (any answer below 400 counts), 10 s to connect.
    static bool responde(const QUrl& url);
    // The number of a check started now: a check's answer stands only while no later check was
    // started, so an older, slower check that ends last does not undo a later one's answer.
    static int novaChecagem();
    // One check now, on the calling thread: sets the flag (off when no address answers) and has the
    // main window's status bar show it, unless a check was started after this one (`checagem`).
    static void executa(const QStringList& enderecos, const Alcanca& alcanca = &TConexao2::responde,
                        int checagem = novaChecagem());
    // Reads the addresses (calling thread's connection) and runs one check on a thread of its own
    // after `esperaMs`, without waiting for it.
    static void inicia(int esperaMs = 800);
    // How many started checks have not finished yet.
    static int emAndamento();
};
