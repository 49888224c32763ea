#pragma once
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
    static constexpr const char* NomeConexao = "Conexao";
    static constexpr const char* NomeConexaoThread = "ConexaoThread";
    static constexpr const char* NomeConexaoWEB = "ConexaoWEB";

    explicit TDModulo(QObject* parent = nullptr);
    ~TDModulo() override;

    QSqlDatabase Conexao() const;
    QSqlDatabase ConexaoThread() const;
    QSqlDatabase ConexaoWEB() const;

    // Connects the main connection with our "key=value;" string (throws zv::db::ErroBanco).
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
    // Opens ConexaoThread with Conexao's string, on the calling thread.
    QSqlDatabase abreConexaoThread();

    QTimer* tmrAtualizacao() const { return m_tmrAtualizacao; }
    // What each tick starts (the executable-synchronisation run); nothing until it is set.
    void defineSincronizacao(std::function<void()> iniciar) { m_sincronizacao = std::move(iniciar); }

    // Sales-release procedures (their rules are set by the sales subsystem; 0 until then).
    using Liberacao = std::function<int(const QVariantList&)>;
    static void defineLiberacao(int numero, Liberacao corpo);
    int SP_LIBERACAOVENDAS01(const QString& Codigo_Cliente) const;
    int SP_LIBERACAOVENDAS02(const QDateTime& DATA, const QString& CODIGO_CLIENTE) const;
    int SP_LIBERACAOVENDAS03(const QString& CODIGO) const;
    int SP_LIBERACAOVENDAS04(const QString& CODIGO) const;

    // Records this copy's database as gone from the workstation's list of running copies.
    void DataModuleDestroy();

public Q_SLOTS:
    void tmrAtualizacaoTimer();

private:
    QString m_stringConexao;
    QString m_stringConexaoWEB;
    QTimer* m_tmrAtualizacao;
    std::function<void()> m_sincronizacao;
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
