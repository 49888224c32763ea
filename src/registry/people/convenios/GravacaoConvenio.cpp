/*
 * Lists, inserts, renames and deletes health-plan agreements for the registry screen. Each write
 * opens its own transaction on the current connection, lets TDAOPessoa touch the tables and
 * confirms as its last step, so an early exit leaves nothing written. Exceptions become a
 * TRespostaPessoa for the screen, except a stale copy in altera, which passes through to the
 * caller. SoConvenios is shared by the list and the role check, so what can be listed and what can
 * be changed stay the same set.
 */
#include "people/convenios/GravacaoConvenio.h"

#include "domain/pessoas/DAOPessoa.h"
#include "people/pessoas/ListaPessoas.h"
#include "people/pessoas/RegistroPessoa.h"
#include "platform/core/Erro.h"
#include "frame/data/Conexoes.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

namespace zv::cadastros::convenios {

namespace {

// The persons of role "V" that are no professional.
const QString SoConvenios = QStringLiteral(
    "Ser = 'V' AND NOT EXISTS (SELECT 1 FROM Profissional PR WHERE PR.cdPessoa = Pessoa.cdPessoa) ");

// Trims before cutting, so leading blanks do not use up the 40 characters.
QString nomeGravado(const QString& nome) { return nome.trimmed().left(40); }

// The statement selects a constant, so a null result can only mean that no row matched.
// SoConvenios names the table as Pessoa inside its subquery, so Pessoa must stay without an alias
// here.
bool ehConvenio(const QSqlDatabase& db, int cdPessoa)
{
    return !zv::db::escalar(db, QStringLiteral("SELECT 1 FROM Pessoa WHERE cdPessoa = :c AND ") + SoConvenios,
                            {{"c", cdPessoa}}).isNull();
}

// Ignores the role, so exclui can tell a deleted person from one that is no agreement.
bool existe(const QSqlDatabase& db, int cdPessoa)
{
    return !zv::db::escalar(db, QStringLiteral("SELECT 1 FROM Pessoa WHERE cdPessoa = :c"), {{"c", cdPessoa}}).isNull();
}

QString registro(int cdPessoa) { return QStringLiteral("o convênio %1").arg(cdPessoa); }

TRespostaPessoa falhaGravacao(const std::exception& e)
{
    RegistraErro(QStringLiteral("TfrmcdConvenio.BtnMdSalvarClick"), zv::detalheDe(e));
    return resposta(TipoResposta::Erro, QStringLiteral("Não foi possivel salvar os dados!\r") + zv::mensagemDe(e));
}

} // namespace

ConsultaPreparada consultaConvenios(int campo, const QString& texto)
{
    QString sql = QStringLiteral("SELECT cdPessoa AS Código, nmPessoa AS Convênio, Ser FROM Pessoa WHERE ") + SoConvenios;
    // Any index but that of "Convênio" lists all agreements, including the -1 of a combo with
    // nothing chosen.
    const bool filtra = CampoFiltroConvenio(campo) == CampoFiltroConvenio::Convenio;
    if (filtra)
        sql += parecido(QStringLiteral("nmPessoa"), QStringLiteral("PESQUISA"));
    sql += QStringLiteral("ORDER BY cdPessoa");
    ConsultaPreparada c(sql);
    // Bound only when the clause that names PESQUISA was added; typing "sau" passes "sau%", a
    // match on the start of the name.
    if (filtra)
        c.param(QStringLiteral("PESQUISA"), padraoDigitado(texto + QLatin1Char('%')));
    return c;
}

TRespostaPessoa inclui(int& cdPessoa, const QString& nome, const QDate& hoje)
{
    const QSqlDatabase db = ConexaoAtual();
    try {
        zv::db::Transacao t(db);
        // An active legal person of role "V" with its empty legal row and no address.
        zv::dominio::TNovaPessoa nova;
        nova.cortaLarguras = false;
        nova.comEndereco = false;
        nova.ser = QStringLiteral("V");
        nova.pessoa.nmPessoa = nomeGravado(nome);
        nova.pessoa.Existir = QStringLiteral("J");
        nova.pessoa.dtCadastro = hoje;
        // The code is assigned before the commit, so the caller may rely on it only with an Ok
        // answer.
        cdPessoa = TDAOPessoa::incluiPessoa(db, nova);
        t.confirma();
    } catch (const std::exception& e) {
        return falhaGravacao(e);
    }
    return resposta(TipoResposta::Ok, QStringLiteral("Inclusão Ok!"));
}

TRespostaPessoa altera(int cdPessoa, const QString& nomeCarregado, const QString& nome, const QDate& hoje)
{
    const QSqlDatabase db = ConexaoAtual();
    try {
        zv::db::Transacao t(db);
        zv::dominio::TCopiaCarregadaPessoa carregada;
        carregada.lido.pessoa = {{QStringLiteral("nmPessoa"), nomeCarregado}};
        // What the screen would save if the user touched nothing. A stored "Saude " is read with
        // its blank but shown and saved as "Saude", so the blank alone does not count as a rename.
        carregada.mostrado.pessoa = {{QStringLiteral("nmPessoa"), nomeGravado(nomeCarregado)}};
        zv::dominio::TCopiaPessoa novo;
        novo.pessoa = {{QStringLiteral("nmPessoa"), nomeGravado(nome)}};
        // Locked and compared first: an agreement gone or renamed meanwhile is refused.
        TDAOPessoa::alteraCopia(db, cdPessoa, carregada, novo,
                                QStringLiteral("o convênio %1 - %2").arg(cdPessoa).arg(nomeCarregado.trimmed()),
                                {{QStringLiteral("dtAlteracao"), hoje}});
        // Checked after the rename but before the commit: throwing here leaves the transaction
        // unconfirmed and the new name is dropped.
        if (!ehConvenio(db, cdPessoa))
            throw zv::Erro(QStringLiteral("O código %1 não é de um convênio.").arg(cdPessoa));
        t.confirma();
    } catch (const zv::db::CopiaVencida&) {
        // This handler must stay ahead of the general one, which would turn the stale copy into an
        // ordinary error answer.
        throw;
    } catch (const std::exception& e) {
        return falhaGravacao(e);
    }
    return resposta(TipoResposta::Ok, QStringLiteral("ALteração Ok!"));
}

TRespostaPessoa exclui(int cdPessoa)
{
    const QSqlDatabase db = ConexaoAtual();
    try {
        zv::db::Transacao t(db);
        if (!existe(db, cdPessoa))
            return resposta(TipoResposta::Aviso, zv::db::mensagemCopiaExcluida(registro(cdPessoa)));
        if (!ehConvenio(db, cdPessoa))
            throw zv::Erro(QStringLiteral("O código %1 não é de um convênio.").arg(cdPessoa));
        TDAOPessoa::apagaConvenio(db, cdPessoa);
        t.confirma();
    } catch (const std::exception& e) {
        // The reason goes to the log alone; unlike falhaGravacao, the answer carries a fixed text.
        RegistraErro(QStringLiteral("TfrmcdConvenio.BtnMdExcluirClick"), zv::detalheDe(e));
        return resposta(TipoResposta::Recusa, QStringLiteral("Você Não pode excluir este Convênio!"));
    }
    return resposta(TipoResposta::Ok, QStringLiteral("Convênio excluído com sucesso!"));
}

} // namespace zv::cadastros::convenios
