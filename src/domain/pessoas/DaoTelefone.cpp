/*
 * Reads, inserts, changes and deletes phone rows of a person. SalvarTelefone opens a transaction,
 * cuts the texts to length and hands them to insere, which takes the key and writes the row.
 * AlterarTelefone and ExcluirTelefone open none here and work on the connection they are given.
 */
#include "domain/pessoas/DaoTelefone.h"

#include "domain/comum/Dominio.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"
#include "frame/util/FuncoesTexto.h"

using zv::db::Consulta;
using zv::dominio::conexao;

QList<TTelefone> TDaoTelefone::GetTelefones(int cdPessoa)
{
    // nmTelefone holds the number and dsTelefone the kind, so the aliases give the loop the
    // meaning of each. Ordering by the key keeps the list the same between reads.
    Consulta q(conexao(), QStringLiteral("SELECT nmTelefone AS numero, dsTelefone AS tipo, nrDDD, dsRamal FROM Telefone "
                                         "WHERE cdPessoa = :cdPessoa ORDER BY cdTelefone"));
    q.executa({{"cdPessoa", cdPessoa}});
    QList<TTelefone> telefones;
    while (q.proxima()) {
        TTelefone t;
        t.setnumero(texto(q.valor(QStringLiteral("numero"))));
        t.settipo(texto(q.valor(QStringLiteral("tipo"))));
        t.setddd(texto(q.valor(QStringLiteral("nrDDD"))));
        t.setramal(texto(q.valor(QStringLiteral("dsRamal"))));
        telefones.append(t);
    }
    return telefones;
}

int TDaoTelefone::GetUltimoCodigoTelefone()
{
    // MAX is NULL on an empty table, so COALESCE makes it 0 and the answer 1; a largest key of 41
    // gives 42. The number is only read, not reserved, and insere takes its own key through
    // proximaChave.
    return zv::db::escalar(conexao(), QStringLiteral("SELECT COALESCE(MAX(cdTelefone), 0) + 1 FROM Telefone")).toInt();
}

void TDaoTelefone::SalvarTelefone(const TTelefone& telefone, int cdPessoa)
{
    const QSqlDatabase db = conexao();
    // Opened before insere, which needs a transaction in progress on this same connection. An
    // exception leaves before confirma is reached.
    zv::db::Transacao t(db);
    zv::dominio::comMotivo(QStringLiteral("Erro ao salvar telefone. "), [&] {
        zv::dominio::TTelefonePessoa linha;
        // left keeps the leading characters, so an extension "12345" is stored as "1234"; shorter
        // texts pass unchanged. The kind is not cut.
        linha.nmTelefone = telefone.numero().left(15);
        linha.dsRamal = telefone.ramal().left(4);
        linha.dsTelefone = telefone.tipo();
        linha.nrDDD = telefone.ddd().left(2);
        insere(db, cdPessoa, linha);
    });
    t.confirma();
}

void TDaoTelefone::insere(const QSqlDatabase& db, int cdPessoa, const zv::dominio::TTelefonePessoa& telefone)
{
    // The key is taken under the column's lock, so concurrent saves never collide.
    const qint64 cdTelefone = zv::db::proximaChave(db, QStringLiteral("Telefone"), QStringLiteral("cdTelefone"));
    zv::db::executa(db,
                    QStringLiteral("INSERT INTO Telefone (nmTelefone, dsRamal, dsTelefone, cdPessoa, cdTelefone, nrDDD) "
                                   "VALUES (:nmTelefone, :dsRamal, :dsTelefone, :cdPessoa, :cdTelefone, :nrDDD)"),
                    {{"nmTelefone", telefone.nmTelefone},
                     {"dsRamal", telefone.dsRamal},
                     {"dsTelefone", telefone.dsTelefone},
                     {"cdPessoa", cdPessoa},
                     {"cdTelefone", cdTelefone},
                     {"nrDDD", telefone.nrDDD}});
}

void TDaoTelefone::AlterarTelefone(const QSqlDatabase& db, const QVariant& cdTelefone, const TTelefone& carregado,
                                   const TTelefone& telefone, const QString& registro)
{
    // Both copies go through the same mapping, so old and new values pair up by column. If only
    // the extension differs, say "10" against "12", dsRamal is the one column to write.
    const auto colunas = [](const TTelefone& t) {
        return zv::db::Colunas{{QStringLiteral("nmTelefone"), t.numero()},
                               {QStringLiteral("dsRamal"), t.ramal()},
                               {QStringLiteral("dsTelefone"), t.tipo()},
                               {QStringLiteral("nrDDD"), t.ddd()}};
    };
    zv::db::gravaAlteracoes(db, QStringLiteral("Telefone"), {{QStringLiteral("cdTelefone"), cdTelefone}}, colunas(carregado),
                            colunas(telefone), registro);
}

bool TDaoTelefone::ExcluirTelefone(const QSqlDatabase& db, const QVariant& cdTelefone)
{
    // Runs before the DELETE, so a row still referred to is refused while it is still there.
    zv::db::exigeSemReferencias(db, QStringLiteral("Telefone"), {{QStringLiteral("cdTelefone"), cdTelefone}});
    return zv::db::executa(db, QStringLiteral("DELETE FROM Telefone WHERE cdTelefone = :cdTelefone"), {{"cdTelefone", cdTelefone}}) > 0;
}
