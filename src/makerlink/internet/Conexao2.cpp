#include "makerlink/internet/Conexao2.h"

#include "frame/data/FuncoesArquivo.h"
#include "frame/session/Configuracao.h"
#include "frame/shell/Principal.h"
#include "frame/store/FuncoesRede.h"
#include "platform/core/Erro.h"
#include "platform/http/ClienteHttp.h"

#include <QThread>
#include <atomic>

namespace {
std::atomic<int>& checagens()
{
    static std::atomic<int> n{0};
    return n;
}
} // namespace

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
        return false;
    }
}

void TConexao2::executa(const QStringList& enderecos, const Alcanca& alcanca)
{
    try {
        InternetConectada() = algumResponde(enderecos, alcanca);
        TFormPrincipal::MostraInternet();
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TConexao2.Execute"), zv::detalheDe(e));
    }
}

void TConexao2::inicia(int esperaMs)
{
    const QStringList enderecos = TConexao2::enderecos();
    ++checagens();
    QThread* t = QThread::create([enderecos, esperaMs] {
        QThread::msleep(static_cast<unsigned long>(esperaMs));
        executa(enderecos);
        --checagens();
    });
    QObject::connect(t, &QThread::finished, t, &QObject::deleteLater);
    t->start();
}

int TConexao2::emAndamento() { return checagens().load(); }
