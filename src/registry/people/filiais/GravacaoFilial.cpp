/*
 * Saves and deletes a branch by handing its own columns, messages and role to the routines shared
 * with the other person registries. inclui and altera run their steps inside gravaEmTransacao,
 * exclui goes through excluiPessoa, and each returns a TRespostaPessoa for the screen to show. The
 * saves do not call verifica, so the caller must run it first.
 */
#include "people/filiais/GravacaoFilial.h"

#include "domain/pessoas/DAOPessoa.h"
#include "platform/db/Consulta.h"
#include "people/pessoas/GravacaoPessoa.h"

namespace zv::cadastros::filiais {

using namespace pessoas;

QString existir(int indiceEscolhido) { return indiceEscolhido == 0 ? QStringLiteral("F") : QStringLiteral("J"); }

TCopiaPessoa copia(const TDadosCadastroPessoa& d)
{
    // The name is trimmed on a copy, as inclui does, so " Centro " becomes "Centro" on either path
    // and the caller's data stays untouched.
    TDadosPessoa p = d.pessoa;
    p.nmPessoa = p.nmPessoa.trimmed();
    // Only the branch's own columns change; its registration date, situation and creation stamp stay.
    return copiaPessoa(d, p,
                       {QStringLiteral("nmPessoa"), QStringLiteral("dsHomePage"), QStringLiteral("Existir"),
                        QStringLiteral("dsEmail"), QStringLiteral("dsEmailNFe")},
                       d.fisica);
}

TRespostaPessoa verifica(const TDadosCadastroPessoa& d)
{
    // A wrong document answers at once, before the name and state are looked at.
    if (auto r = verificaDocumento(d, QStringLiteral("CNPJ inválido redigite corretamente ou deixe em branco!"),
                                   QStringLiteral("CPF invalido redigite corretamente ou deixe em branco!"));
        !r.ok())
        return r;
    return verificaObrigatorios({{d.pessoa.nmPessoa, "EdtNome"}, {d.endereco.dsUf, "CbxEstado"}});
}

TRespostaPessoa inclui(TDadosCadastroPessoa& d)
{
    // d is captured by reference so that the new code reaches the caller.
    return gravaEmTransacao(
        [&d](const QSqlDatabase& db) {
            TDadosPessoa p = d.pessoa;
            p.nmPessoa = p.nmPessoa.trimmed();
            p.ativo = true;
            // A branch is written without a phone.
            d.cdPessoa = TDAOPessoa::incluiPessoa(db, {QStringLiteral("I"), p, d.fisica, d.juridica, d.endereco, {}});
            // Needs the code incluiPessoa has just returned, so it cannot come earlier. This row
            // and the event row use the transaction's db, so a failure undoes them with the rest.
            TDAOPessoa::grava(db, TDAOPessoa::Escrita::InsereFilial, {{QStringLiteral("CD"), d.cdPessoa}});
            registraEvento(db, QStringLiteral("Cadastro de filial"), d.cdPessoa);
        },
        QStringLiteral("Não foi possivel salvar os dados!"), QStringLiteral("Inclusão Ok!"), ClasseMetodoSalvar);
}

TRespostaPessoa altera(const TDadosCadastroPessoa& d)
{
    return gravaEmTransacao(
        [&d](const QSqlDatabase& db) {
            // The event row follows the write: if gravaCopia throws, no change is logged.
            gravaCopia(db, d, copia(d), QStringLiteral("a filial"));
            registraEvento(db, QStringLiteral("Alteração de filial realizada com sucesso."), d.cdPessoa);
        },
        QStringLiteral("Não foi possivel alterar os dados!"), QStringLiteral("Alteração Ok!"));
}

TRespostaPessoa exclui(int cdPessoa)
{
    return excluiPessoa(cdPessoa, {.tabela = "Filial",
                                   .comLancamentos = QStringLiteral("Essa filial não poderá ser excluída porque possui "
                                                                    "lançamentos feitos com seu código"),
                                   .evento = QStringLiteral("Exclusão de filial"),
                                   .falha = QStringLiteral("Você não pode excluir esta filial!"),
                                   .sucesso = QStringLiteral("Filial excluída com sucesso!"),
                                   .papel = QStringLiteral("a filial")});
}

} // namespace zv::cadastros::filiais
