#include "frame/data/DModulo.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/core/Erro.h"
#include "platform/db/Conexao.h"
#include "platform/ui/Mensagens.h"

#include <QHash>

TDModulo* DModulo = nullptr;

namespace {
QHash<int, Ganchos<zv::Currency(const QVariantList&)>>& liberacoes()
{
    static QHash<int, Ganchos<zv::Currency(const QVariantList&)>> h;
    return h;
}
} // namespace

TDModulo::TDModulo(QObject* parent)
    : QObject(parent)
    , m_tmrAtualizacao(new QTimer(this))
{
    setObjectName(QStringLiteral("DModulo"));
    m_tmrAtualizacao->setObjectName(QStringLiteral("tmrAtualizacao"));
    m_tmrAtualizacao->setInterval(60000);
    connect(m_tmrAtualizacao, &QTimer::timeout, this, &TDModulo::tmrAtualizacaoTimer);
    m_tmrAtualizacao->start();
    DModulo = this;
}

TDModulo::~TDModulo()
{
    // The cloud connection is the module's own; the main one belongs to whoever opened it.
    zv::db::fecha(QString::fromLatin1(NomeConexaoWEB));
    if (DModulo == this)
        DModulo = nullptr;
}

QSqlDatabase TDModulo::Conexao() const { return QSqlDatabase::database(QString::fromLatin1(NomeConexao), false); }
QSqlDatabase TDModulo::ConexaoThread() const { return QSqlDatabase::database(QString::fromLatin1(NomeConexaoThread), false); }
QSqlDatabase TDModulo::ConexaoWEB() const { return QSqlDatabase::database(QString::fromLatin1(NomeConexaoWEB), false); }

void TDModulo::conecta(const QString& stringConexao)
{
    m_stringConexao = stringConexao;
    const QString nome = QString::fromLatin1(NomeConexao);
    const zv::db::ParametrosConexao p = zv::db::ParametrosConexao::deTexto(stringConexao);
    // A connection already open on the same database with the same parameters is kept: no new
    // server process, and the statements it has prepared stay.
    const QSqlDatabase aberta = QSqlDatabase::database(nome, false);
    if (aberta.isValid() && aberta.isOpen() && zv::db::parametrosDe(nome).paraTexto() == p.paraTexto())
        return;
    zv::db::abre(nome, p);
}

bool TDModulo::conectado() const { return Conexao().isOpen(); }

bool TDModulo::conexaoResponde() const
{
    return !m_stringConexao.isEmpty() && zv::db::responde(Conexao());
}

bool TDModulo::restabeleceConexao()
{
    QString texto = QStringLiteral("A conexão com o banco de dados foi perdida.\n"
                                   "Verifique a rede e o servidor e clique em Repetir para conectar de novo.");
    while (zv::mensagens().erroRepetir(texto)) {
        try {
            zv::db::reconecta(QString::fromLatin1(NomeConexao));
            return true;
        } catch (const std::exception& e) {
            // The engine's text goes to the error log; the user keeps the one message.
            RegistraErro(QStringLiteral("TDModulo.restabeleceConexao"), zv::detalheDe(e));
        }
        texto = QStringLiteral("Ainda não foi possível conectar com o banco de dados.\n"
                               "Verifique a rede e o servidor e clique em Repetir para tentar de novo.");
    }
    return false;
}

void TDModulo::defineConexaoWEB(const QString& stringConexao)
{
    m_stringConexaoWEB = stringConexao;
    zv::db::fecha(QString::fromLatin1(NomeConexaoWEB));
}

QSqlDatabase TDModulo::abreConexaoWEB()
{
    QSqlDatabase web = ConexaoWEB();
    if (web.isValid() && web.isOpen())
        return web;
    const QString s = m_stringConexaoWEB.isEmpty() ? m_stringConexao : m_stringConexaoWEB;
    return zv::db::abre(QString::fromLatin1(NomeConexaoWEB), zv::db::ParametrosConexao::deTexto(s));
}

QSqlDatabase TDModulo::abreConexaoThread()
{
    QSqlDatabase db = zv::db::abre(QString::fromLatin1(NomeConexaoThread), zv::db::ParametrosConexao::deTexto(m_stringConexao));
    DefineConexaoDaThread(QString::fromLatin1(NomeConexaoThread));
    return db;
}

Ganchos<void()>& TDModulo::sincronizacoes()
{
    static Ganchos<void()> g;
    return g;
}

void TDModulo::tmrAtualizacaoTimer()
{
    // One library's failing hook is logged and never keeps the others from running.
    for (const auto& sincroniza : sincronizacoes().funcoes()) {
        try {
            sincroniza();
        } catch (const std::exception& e) {
            RegistraErro(QStringLiteral("TDModulo.tmrAtualizacaoTimer"), zv::detalheDe(e));
        }
    }
}

int TDModulo::registraLiberacao(int numero, Liberacao corpo) { return liberacoes()[numero].registra(std::move(corpo)); }

void TDModulo::removeLiberacao(int numero, int chave)
{
    if (liberacoes().contains(numero))
        liberacoes()[numero].remove(chave);
}

namespace {
zv::Currency chamaLiberacao(int numero, const QVariantList& args)
{
    const auto it = liberacoes().constFind(numero);
    if (it == liberacoes().constEnd())
        return {};
    zv::Currency resposta;
    for (const auto& corpo : it->funcoes()) {
        const zv::Currency r = corpo(args);
        if (resposta == zv::Currency())
            resposta = r;
    }
    return resposta;
}
} // namespace

// The whole customer code reaches the bodies: cutting it would check customer 123456 as 12345.
zv::Currency TDModulo::SP_LIBERACAOVENDAS01(int Codigo_Cliente) { return chamaLiberacao(1, {Codigo_Cliente}); }
zv::Currency TDModulo::SP_LIBERACAOVENDAS02(const QDateTime& DATA, int CODIGO_CLIENTE)
{
    return chamaLiberacao(2, {DATA, CODIGO_CLIENTE});
}
zv::Currency TDModulo::SP_LIBERACAOVENDAS03(int CODIGO) { return chamaLiberacao(3, {CODIGO}); }
zv::Currency TDModulo::SP_LIBERACAOVENDAS04(int CODIGO) { return chamaLiberacao(4, {CODIGO}); }

void TDModulo::DataModuleDestroy()
{
    if (m_stringConexao.isEmpty())
        return;
    // The identity comes from the connection string: no new connection at program end, so a
    // server that is down does not keep this copy in the list.
    GravaBancoEmUso(zv::db::ParametrosConexao::deTexto(m_stringConexao).identidade());
}

bool TADOMinhasConnections::TrataConexaoPerdida()
{
    if (!DModulo || DModulo->stringConexao().isEmpty() || DModulo->conexaoResponde())
        return false;
    DModulo->restabeleceConexao();
    return true;
}

void TADOMinhasConnections::ExceptionHandler(QObject* sender, const std::exception& erro)
{
    Q_UNUSED(sender);
    if (TrataConexaoPerdida())
        return;
    // The user reads the Portuguese message; the engine's text goes to the error log only.
    RegistraErro(QStringLiteral("TADOMinhasConnections.ExceptionHandler"), zv::detalheDe(erro));
    // A connection that still answers keeps its session: a new one would drop the temporary
    // tables the open screens keep their typed work in (a receipt's batches).
    if (zv::mensagens().erroRepetir(QStringLiteral("Erro: ") + zv::mensagemDe(erro)) && DModulo
        && !DModulo->conexaoResponde()) {
        // Same connection string; when it fails, the reconnection message takes over.
        try {
            zv::db::reconecta(QString::fromLatin1(TDModulo::NomeConexao));
        } catch (const std::exception& e) {
            RegistraErro(QStringLiteral("TADOMinhasConnections.ExceptionHandler"), zv::detalheDe(e));
            DModulo->restabeleceConexao();
        }
    }
}

#include "moc_DModulo.cpp"
