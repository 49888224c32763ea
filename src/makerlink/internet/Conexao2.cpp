/*
 * Tests internet access on a worker thread and writes the result to one program-wide flag. The
 * caller's thread reads the addresses and takes a check number; the worker then waits, asks the
 * addresses in order and passes through the lock to write. The number counter and the flag's write
 * share one mutex, so an answer overtaken by a later check is dropped.
 */
#include "makerlink/internet/Conexao2.h"

#include "frame/data/FuncoesArquivo.h"
#include "frame/session/Configuracao.h"
#include "frame/shell/Principal.h"
#include "frame/store/FuncoesRede.h"
#include "platform/core/Erro.h"
#include "platform/http/ClienteHttp.h"

#include <QThread>
#include <atomic>
#include <mutex>

namespace {
std::atomic<int>& checagens()
{
    static std::atomic<int> n{0};
    return n;
}
// The number of the check started last, and the lock under which an answer is compared with it
// and written.
int& ultimaChecagem()
{
    static int n = 0;
    return n;
}
std::mutex& travaChecagem()
{
    static std::mutex m;
    return m;
}
} // namespace

int TConexao2::novaChecagem()
{
    const std::lock_guard<std::mutex> trava(travaChecagem());
    return ++ultimaChecagem();
}

QStringList TConexao2::enderecosPadrao()
{
    return {QStringLiteral("https://www.google.com/"), QStringLiteral("https://www.microsoft.com/"),
            QStringLiteral("https://www.wikipedia.org/")};
}

QStringList TConexao2::enderecos()
{
    const QStringList daLoja = ConfiguracaoLoja().atual()->enderecosTesteInternet();
    return daLoja.isEmpty() ? enderecosPadrao() : daLoja;
}

bool TConexao2::algumResponde(const QStringList& enderecos, const Alcanca& alcanca)
{
    for (const QString& e : enderecos)
        if (alcanca(QUrl(e)))
            return true;
    return false;
}

bool TConexao2::responde(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    zv::rede::OpcoesHttp opcoes;
    opcoes.segundosConexao = 10;
    opcoes.segundosTotal = 20;
    try {
        zv::rede::obtem(url, opcoes);
        return true;
    } catch (const std::exception&) {
        // A refusal, a timeout or an error answer all arrive as exceptions and count as no answer,
        // so algumResponde goes on to the next address.
        return false;
    }
}

void TConexao2::executa(const QStringList& enderecos, const Alcanca& alcanca, int checagem)
{
    try {
        const bool conectada = algumResponde(enderecos, alcanca);
        {
            const std::lock_guard<std::mutex> trava(travaChecagem());
            // If check 1 is still asking when check 2 starts, the counter holds 2; 1 differs from
            // 2, so check 1 leaves both the flag and the status bar alone.
            if (checagem != ultimaChecagem())
                return;
            InternetConectada() = conectada;
        }
        TFormPrincipal::MostraInternet();
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TConexao2.Execute"), zv::detalheDe(e));
    }
}

void TConexao2::inicia(int esperaMs)
{
    const QStringList enderecos = TConexao2::enderecos();
    const int checagem = novaChecagem();
    // Counted before the thread starts, so emAndamento() cannot read zero between start() and the
    // worker's first step.
    ++checagens();
    QThread* t = QThread::create([enderecos, esperaMs, checagem] {
        QThread::msleep(static_cast<unsigned long>(esperaMs));
        executa(enderecos, &TConexao2::responde, checagem);
        --checagens();
    });
    QObject::connect(t, &QThread::finished, t, &QObject::deleteLater);
    t->start();
}

int TConexao2::emAndamento() { return checagens().load(); }
