/*
 * Reads manufacturers, which are suppliers flagged "S", and registers them by document.
 * Registration looks for a supplier with that document and either flags it or inserts a new one,
 * all under one lock and one transaction. The code found or created leaves the transaction in a
 * local variable, and buscarFabricante turns it into the result, so both routes return an object
 * built from stored data.
 */
#include "domain/pessoas/DAOFabricante.h"

#include "domain/comum/Dominio.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "domain/pessoas/DAOEndereco.h"
#include "domain/pessoas/NovoFornecedor.h"
#include "frame/util/FuncoesTexto.h"

using zv::db::Consulta;
using zv::dominio::conexao;

namespace {

// The read filters on this value and the update writes it, so the two must stay the same for a
// flagged supplier to be found.
const QString Sim = QStringLiteral("S");

} // namespace

std::optional<TFabricante> TDAOFabricante::buscarFabricante(int cdPessoa)
{
    // The document comes from a subselect, not a join, so a person without a P_Juridica or
    // P_Fisica row is still returned, with a null document.
    Consulta q(conexao(), QStringLiteral("SELECT P.cdPessoa, P.nmPessoa, P.Existir, "
                                         "CASE P.Existir WHEN 'J' THEN (SELECT CGC FROM P_Juridica WHERE cdPessoa = P.cdPessoa) "
                                         "ELSE (SELECT dsCpf FROM P_Fisica WHERE cdPessoa = P.cdPessoa) END AS CNPJ_CPF "
                                         "FROM Pessoa P INNER JOIN Fornecedor F ON F.cdPessoa = P.cdPessoa "
                                         "WHERE P.cdPessoa = :CODIGO AND F.dsFlag = :dsFlag"));
    q.executa({{"CODIGO", cdPessoa}, {"dsFlag", Sim}});
    if (!q.proxima())
        return std::nullopt;
    TFabricante f;
    f.setisPessoaFisica(texto(q.valor(QStringLiteral("Existir"))) == QLatin1String("F"));
    f.setCPF_CNPJ(texto(q.valor(QStringLiteral("CNPJ_CPF"))));
    f.setcodigo(q.valor(QStringLiteral("cdPessoa")).toInt());
    f.setnome(texto(q.valor(QStringLiteral("nmPessoa"))));
    // The address is a second query keyed by the code, so setcodigo has to come first.
    f.setendereco(TDAOEndereco::GetEnderecoPrincipal(f.codigo()));
    return f;
}

std::optional<TFabricante> TDAOFabricante::inserirFabricante(const TFabricante& fabricante)
{
    // Declared outside the lambda so that it outlives a failure; it stays 0 when nothing was found
    // or inserted.
    qint64 codigo = 0;
    // Any failure rolls the whole store back; the caller learns of it from the read below.
    zv::dominio::semFalha([&] {
        const QSqlDatabase db = conexao();
        zv::db::Transacao t(db);
        // One station at a time from the look-up to the commit: another station importing the same
        // manufacturer then finds it instead of creating it a second time.
        zv::db::travaAteOFim(db, QStringLiteral("Fornecedor.documento"));
        // A supplier with the same document, compared as stored.
        const QString existente = fabricante.isPessoaFisica()
            ? QStringLiteral("SELECT F.cdPessoa FROM Fornecedor F INNER JOIN P_Fisica PF ON PF.cdPessoa = F.cdPessoa "
                             "INNER JOIN Pessoa P ON P.cdPessoa = F.cdPessoa WHERE PF.dsCpf = :VALOR ORDER BY F.cdPessoa")
            : QStringLiteral("SELECT F.cdPessoa FROM Fornecedor F INNER JOIN P_Juridica PJ ON PJ.cdPessoa = F.cdPessoa "
                             "INNER JOIN Pessoa P ON P.cdPessoa = F.cdPessoa WHERE PJ.CGC = :VALOR ORDER BY F.cdPessoa");
        // The document is bound as given, with its punctuation: "123.456" does not match a stored
        // "123456". If several suppliers share it, the lowest code comes first.
        const QVariant achado = zv::db::escalar(db, existente, {{"VALOR", fabricante.CPF_CNPJ()}});
        if (!achado.isNull()) {
            codigo = achado.toLongLong();
            zv::db::executa(db, QStringLiteral("UPDATE Fornecedor SET dsFlag = :dsFlag WHERE cdPessoa = :cdPessoa"),
                            {{"dsFlag", Sim}, {"cdPessoa", codigo}});
            // This route needs its own commit, since the return below leaves the lambda before the
            // one at its end.
            t.confirma();
            return;
        }
        // Only a new supplier needs an address; an existing one has already been flagged above
        // without this check.
        if (!fabricante.endereco())
            throw zv::Erro(QStringLiteral("Fabricante sem endereço."));
        zv::dominio::NovoFornecedor novo;
        novo.nome = fabricante.nome();
        novo.pessoaFisica = fabricante.isPessoaFisica();
        novo.documento = fabricante.CPF_CNPJ();
        novo.endereco = *fabricante.endereco();
        codigo = zv::dominio::insereFornecedor(db, novo);
        t.confirma();
    });
    // Runs after the transaction has ended, on success and on failure alike.
    return buscarFabricante(static_cast<int>(codigo));
}
