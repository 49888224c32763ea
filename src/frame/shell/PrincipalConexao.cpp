// The main window's connection start-up: the connection chosen before the login window (ConfSQL.ini
// or the connection dialog) and opened while it is on the screen, with the database brought to the
// program's definition.
#include "frame/shell/Principal.h"
#include "frame/data/DModulo.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/data/PassosEsquema.h"
#include "frame/shell/Aparencia.h"
#include "frame/shell/FrmConexao.h"
#include "platform/core/Erro.h"
#include "platform/core/Pastas.h"
#include "platform/db/Conexao.h"
#include "platform/db/Esquema.h"
#include "platform/ui/Mensagens.h"

#include <QDate>
#include <QTime>
#include <functional>
#include <optional>

namespace {

// Runs a step of the connection start-up; a failure is logged (the engine's text) and the user
// told, and the answer is false.
bool passoConexao(const std::function<void()>& passo)
{
    const auto registra = [](const std::exception& e) {
        // The engine's message is kept in the error log; the password never appears in either.
        try {
            GravaLogErro(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" | ")
                             + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")),
                         QStringLiteral("0"), QStringLiteral("TFormPrincipal.AbreConexao"), zv::detalheDe(e));
        } catch (...) {
        }
    };
    try {
        passo();
    } catch (const zv::db::ErroSomenteLeitura& e) {
        // Nothing could be saved: the program ends rather than run on a database it cannot write.
        registra(e);
        zv::mensagens().erro(e.aviso() + QStringLiteral("\nO sistema será encerrado."));
        return false;
    } catch (const zv::db::ErroChaveRepetida& e) {
        // The administrator reads what to merge before the upgrade can go on.
        registra(e);
        zv::mensagens().erro(e.mensagem());
        return false;
    } catch (const std::exception& e) {
        registra(e);
        zv::mensagens().erro(QStringLiteral("Não foi possível conectar com o banco de dados.\n   Entre em contato com o suporte do sistema"));
        return false;
    }
    return true;
}

} // namespace

bool TFormPrincipal::AplicaSementes()
{
    return passoConexao([] { zv::db::aplicaSementesEmbutidas(DModulo->Conexao()); });
}

bool TFormPrincipal::EscolheConexao(QString& conexao)
{
    zv::db::ParametrosConexao padrao;
    padrao.motor = zv::db::Motor::SQLite;
    padrao.banco = zv::pastas::arquivo(QStringLiteral("zivavideze.db"));
    try {
        const EstadoConfSQL estado = VerificaConfSQL(conexao);
        if (estado != EstadoConfSQL::Valido)
            Aparencia::AplicaIcone(); // the connection dialog comes before the login window
        if (estado == EstadoConfSQL::Ausente) {
            zv::mensagens().informa(QStringLiteral("Configure a conexão com o banco de dados: um banco local (SQLite) ou um "
                                                   "servidor PostgreSQL."));
            conexao = TFrmConexao::pede(nullptr, padrao.paraTexto());
            GravaConexaoConfSQL(conexao);
        } else if (estado != EstadoConfSQL::Valido) {
            // A file that holds no usable connection never opens a database by itself: the user
            // is told and chooses one, or the program ends with the file left as it was.
            const QString motivo = estado == EstadoConfSQL::Ilegivel
                ? QStringLiteral("Não foi possível ler o arquivo de conexão ConfSQL.ini.")
                : estado == EstadoConfSQL::Vazio ? QStringLiteral("O arquivo de conexão ConfSQL.ini está vazio.")
                : estado == EstadoConfSQL::OutraChave
                    ? QStringLiteral("A conexão do arquivo ConfSQL.ini foi cifrada com uma chave que esta estação não tem "
                                     "(ChaveSegredos do Quillon.ini ou a variável ZIVAVIDEZE_CHAVE_SEGREDOS).")
                    : QStringLiteral("O arquivo de conexão ConfSQL.ini está danificado.");
            zv::mensagens().erro(motivo + QStringLiteral("\nConfigure a conexão com o banco de dados."));
            const std::optional<QString> escolhida = TFrmConexao::escolhe(nullptr, padrao.paraTexto());
            if (!escolhida)
                return false;
            conexao = *escolhida;
            GravaConexaoConfSQL(conexao);
        }
    } catch (const std::exception&) {
        zv::mensagens().erro(QStringLiteral("Erro ao carregar o arquivo de Inicialização. \nEntre em contato com o suporte do Sistema!"));
    }
    return true;
}

bool TFormPrincipal::AbreConexao(const QString& conexao, bool* sementesPendentes)
{
    return passoConexao([&] {
        DModulo->conecta(conexao);
        // A file of an older version, scrambled with the built-in key, is now encrypted.
        RecifraConfSQL();
        RegistraPassosEsquema();
        const QSqlDatabase db = DModulo->Conexao();
        if (!sementesPendentes) {
            zv::db::aplicaEsquema(db);
        } else if ((*sementesPendentes = zv::db::aplicaEsquemaSemSementes(db))) {
            // The seed rows wait, but a database that takes no writes stops the start here.
            zv::db::confereGravacao(db);
        }
    });
}
