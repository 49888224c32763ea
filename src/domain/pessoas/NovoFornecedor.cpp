/*
 * Copies a supplier's plain values into a TNovaPessoa, has TDAOPessoa::incluiPessoa store the
 * person, then adds the Fornecedor row under the code that call answered. Both writes use the
 * connection passed in, and no transaction is opened or committed here, so keeping the two
 * together is up to the caller's transaction.
 */
#include "domain/pessoas/NovoFornecedor.h"

#include "domain/pessoas/DAOPessoa.h"
#include "domain/pessoas/TipoPessoa.h"
#include "platform/db/Consulta.h"

namespace zv::dominio {

qint64 insereFornecedor(const QSqlDatabase& db, const NovoFornecedor& novo)
{
    const QString sim = QStringLiteral("S");
    // The import's values as given, through the person store's one insert; the columns it does
    // not give stay NULL. Registered on the server's date, the one every workstation shares.
    TNovaPessoa nova;
    nova.cortaLarguras = false;
    nova.cadastroDoServidor = true;
    nova.ser = letraTipoPessoa(tpFornecedor);
    nova.pessoa.nmPessoa = novo.nome;
    nova.pessoa.Existir = novo.pessoaFisica ? QStringLiteral("F") : QStringLiteral("J");
    nova.pessoa.ativo = true;
    // One half is filled, by kind of person. For a natural person inscricaoEstadual and
    // razaoSocial are not read at all; for a legal one a null variant becomes empty text.
    if (novo.pessoaFisica) {
        nova.fisica.dsCpf = novo.documento;
    } else {
        nova.juridica.CGC = novo.documento;
        nova.juridica.dsInscricaoEstadual = novo.inscricaoEstadual.toString();
        nova.juridica.nmRazao = novo.razaoSocial.toString();
    }
    const TEndereco& e = novo.endereco;
    nova.endereco.nmLogradouro = e.nmLogradouro();
    nova.endereco.nrNumero = e.nrNumero();
    nova.endereco.dsComplemento = e.dsComplemento();
    nova.endereco.dsCep = e.dsCep();
    nova.endereco.dsBairro = e.dsBairro();
    nova.endereco.dsCidade = e.dsCidade();
    // Carried as text, so a municipality code of 0 goes on as "0", not as empty.
    nova.endereco.cdMunicipio = QString::number(e.cdMunicipio());
    nova.endereco.dsUf = e.dsUF();
    nova.endereco.cdCidade = e.cdCidade();
    const qint64 codigo = TDAOPessoa::incluiPessoa(db, nova);
    // Comes after the person because its code is the key of this row.
    zv::db::executa(db,
                    QStringLiteral("INSERT INTO Fornecedor (cdPessoa, dsFlag, nrIR, nrTR, dsFormaPagamento, "
                                   "DescontoMaxPFisica, DescontoMaxPJuridica, TipoFreteFornecedor) "
                                   "VALUES (:cdPessoa, :dsFlag, 0, 0, NULL, NULL, NULL, NULL)"),
                    {{"cdPessoa", codigo}, {"dsFlag", sim}});
    return codigo;
}

} // namespace zv::dominio
