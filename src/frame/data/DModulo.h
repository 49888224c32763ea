#pragma once
#include "frame/data/Conexoes.h"
#include "platform/core/Currency.h"
#include "frame/util/Ganchos.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QTimer>
#include <exception>
#include <functional>

// The data module: owns every database connection of the program and lives for the whole run.
//   Conexao        the main connection, used by every screen and domain class (GUI thread)
//   ConexaoThread  the synchronisation thread's own connection (a copy of Conexao's string)
//   ConexaoWEB     the shared cloud product catalogue (set at login; a copy of Conexao's otherwise)
class TDModulo : public QObject {
    Q_OBJECT
public:
    static constexpr const char* NomeConexao = NomesConexao::Principal;
    static constexpr const char* NomeConexaoThread = NomesConexao::Thread;
    static constexpr const char* NomeConexaoWEB = NomesConexao::Web;

    explicit TDModulo(QObject* parent = nullptr);
    ~TDModulo() override;

    QSqlDatabase Conexao() const;
    QSqlDatabase ConexaoThread() const;
    QSqlDatabase ConexaoWEB() const;

    // Connects the main connection with our "key=value;" string (throws zv::db::ErroBanco); one
    // already open with the same parameters is kept.
    void conecta(const QString& stringConexao);
    QString stringConexao() const { return m_stringConexao; }
    bool conectado() const;
    // Whether the main connection still answers (it was opened and a trivial statement runs).
    bool conexaoResponde() const;
    // The main connection is lost: one message with "Repetir", each press reconnects, until the
    // server answers again (or the message is left without "Repetir"). True when it is back.
    bool restabeleceConexao();
    // Sets ConexaoWEB's string (connected on first use).
    void defineConexaoWEB(const QString& stringConexao);
    // Opens ConexaoWEB when it is not connected yet.
    QSqlDatabase abreConexaoWEB();
    // Opens ConexaoThread with Conexao's string, on the calling thread, and makes it that thread's
    // own (ConexaoAtual).
    QSqlDatabase abreConexaoThread();

    QTimer* tmrAtualizacao() const { return m_tmrAtualizacao; }
    // What each tick starts (the executable-synchronisation run): every registered hook, in order.
    static Ganchos<void()>& sincronizacoes();

    // Sales-release procedures 1 to 4; their bodies come from the subsystems that own the rules.
    // Each answers an amount (credit limit, open installments, pre-dated or returned cheques) for
    // the whole customer code. Several bodies of one procedure all run, in registration order, with
    // the same arguments; the procedure answers the first non-zero answer, and 0 without any body.
    // registraLiberacao answers a key for removeLiberacao.
    using Liberacao = std::function<zv::Currency(const QVariantList&)>;
    static int registraLiberacao(int numero, Liberacao corpo);
    static void removeLiberacao(int numero, int chave);
    // Static: they run the registered bodies and use no state of the module.
    static zv::Currency SP_LIBERACAOVENDAS01(int Codigo_Cliente);
    static zv::Currency SP_LIBERACAOVENDAS02(const QDateTime& DATA, int CODIGO_CLIENTE);
    static zv::Currency SP_LIBERACAOVENDAS03(int CODIGO);
    static zv::Currency SP_LIBERACAOVENDAS04(int CODIGO);

    // Records this copy's database as gone from the workstation's list of running copies.
    void DataModuleDestroy();

public Q_SLOTS:
    void tmrAtualizacaoTimer();

private:
    QString m_stringConexao;
    QString m_stringConexaoWEB;
    QTimer* m_tmrAtualizacao;
};

// The one data-module instance.
extern TDModulo* DModulo;

// Connection helpers of the data-access classes.
class TADOMinhasConnections {
public:
    // Leaves the shared connection open and untouched (callers invoke it after each query).
    static void Destruir(QSqlDatabase& conexao) { Q_UNUSED(conexao); }
    // The application-wide handler: "Erro: " + message with a Retry button that reconnects Conexao.
    // When the main connection itself is lost, the reconnection message of restabeleceConexao
    // is shown in its place.
    static void ExceptionHandler(QObject* sender, const std::exception& erro);
    // For screens that show their own failure: when the main connection is lost, runs the
    // reconnection (restabeleceConexao) and answers true; false when the connection answers.
    static bool TrataConexaoPerdida();
};
