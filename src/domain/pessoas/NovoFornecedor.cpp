#include "domain/pessoas/NovoFornecedor.h"

#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
#include "domain/pessoas/TipoPessoa.h"

namespace zv::dominio {

qint64 insereFornecedor(const QSqlDatabase& db, const NovoFornecedor& novo)
{
    const QString sim = QStringLiteral("S");
    const qint64 codigo = zv::db::proximaChave(db, QStringLiteral("Pessoa"), QStringLiteral("cdPessoa"));
    // Registered on the server's date, the one every workstation shares.
    zv::db::executa(db,
                    QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, dtCadastro, dsAtivo, Existir, Ser) "
                                   "VALUES (:cdPessoa, :nmPessoa, :dtCadastro, :dsAtivo, :existir, :ser)"),
                    {{"cdPessoa", codigo},
                     {"nmPessoa", novo.nome},
                     {"dtCadastro", zv::db::Relogio::agoraServidor(db).date()},
                     {"dsAtivo", sim},
                     {"existir", novo.pessoaFisica ? QStringLiteral("F") : QStringLiteral("J")},
                     {"ser", letraTipoPessoa(tpFornecedor)}});
    zv::db::executa(db,
                    QStringLiteral("INSERT INTO Fornecedor (cdPessoa, dsFlag, nrIR, nrTR, dsFormaPagamento, "
                                   "DescontoMaxPFisica, DescontoMaxPJuridica, TipoFreteFornecedor) "
                                   "VALUES (:cdPessoa, :dsFlag, 0, 0, NULL, NULL, NULL, NULL)"),
                    {{"cdPessoa", codigo}, {"dsFlag", sim}});
    if (novo.pessoaFisica)
        zv::db::executa(db,
                        QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCpf, dsIdentidade, dtNascimento, "
                                       "dsNaturalidade, dsInscricaoEstadual) "
                                       "VALUES (:cdPessoa, :dsCpf, NULL, NULL, NULL, NULL)"),
                        {{"cdPessoa", codigo}, {"dsCpf", novo.documento}});
    else
        zv::db::executa(db,
                        QStringLiteral("INSERT INTO P_Juridica (cdPessoa, CGC, dsInscricaoEstadual, nmRazao, "
                                       "nmContato, dsTelefContato, dsRamalContato) "
                                       "VALUES (:cdPessoa, :CGC, :dsInscricaoEstadual, :nmRazao, NULL, NULL, NULL)"),
                        {{"cdPessoa", codigo},
                         {"CGC", novo.documento},
                         {"dsInscricaoEstadual", novo.inscricaoEstadual},
                         {"nmRazao", novo.razaoSocial}});
    const TEndereco& e = novo.endereco;
    zv::db::executa(db,
                    QStringLiteral("INSERT INTO Endereco (nmLogradouro, cdEndereco, dsComplemento, dsCep, dsBairro, "
                                   "dsCidade, cdPessoa, dsUf, cdMunicipio, nrNumero, cdCidade, cdBairro) "
                                   "VALUES (:nmLogradouro, :cdEndereco, :dsComplemento, :dsCep, :dsBairro, "
                                   ":dsCidade, :cdPessoa, :dsUf, :cdMunicipio, :nrNumero, :cdCidade, NULL)"),
                    {{"nmLogradouro", e.nmLogradouro()},
                     {"cdEndereco", codigo},
                     {"dsComplemento", e.dsComplemento()},
                     {"dsCep", e.dsCep()},
                     {"dsBairro", e.dsBairro()},
                     {"dsCidade", e.dsCidade()},
                     {"cdPessoa", codigo},
                     {"dsUf", e.dsUF()},
                     {"cdMunicipio", QString::number(e.cdMunicipio())},
                     {"nrNumero", e.nrNumero()},
                     {"cdCidade", e.cdCidade()}});
    return codigo;
}

} // namespace zv::dominio
