/*
 * Checks, inserts, changes and deletes a carrier, a person of role "P" with an extra
 * Transportadora row. The caller runs verifica first, on the same data object it then saves,
 * because the checks may empty values in it. Inserting and changing each run inside
 * gravaEmTransacao, so the person's rows, the carrier row and the event log stand or fall
 * together. Both take the natural person's row through fisicaDe, and a change is saved as the
 * column copy that copia builds.
 */
#include "people/transportadoras/GravacaoTransportadora.h"

#include "domain/pessoas/DAOPessoa.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "people/pessoas/GravacaoPessoa.h"

#include <QDate>
#include <QList>
#include <utility>

namespace zv::cadastros {

using namespace pessoas;

namespace transportadoras {

namespace {

// The natural row as the carrier's page gives it (the page has no natural state registration).
TDadosFisica fisicaDe(const TDadosTransportadora& d)
{
    // Works on a copy, so the caller's data keeps its value while inclui and copia both get a row
    // without a state registration.
    TDadosFisica f = d.fisica;
    f.dsInscricaoEstadual.clear();
    return f;
}

} // namespace

// Joins the carrier's own fields with the shared address and document pieces. The RNTC is not part
// of this block; copia and inclui write it themselves.
TFicha ficha()
{
    using O = OrigemCampo;
    return ficha::junta({{{"EdtNome", O::Lista, "Transportadora", campo::nome, Apara},
                          {"EdtHomePage", O::Lista, "dsHomePage", campo::homePage},
                          {"EdtEmail", O::Lista, "dsEmail", campo::email},
                          {"EdtMail", O::Lista, "dsEmailNFe", campo::emailNFe},
                          {"MmCliente", O::Lista, "dsMemo", campo::memo}},
                         ficha::endereco("Número"), ficha::documentosFisica(), ficha::documentosJuridica()});
}

// The name list holds the Pessoa columns a change covers, so a new editable column of that table
// has to be added here as well as to ficha.
TCopiaPessoa copia(const TDadosTransportadora& d)
{
    // The registration date and the phones stay.
    TCopiaPessoa c = copiaPessoa(d, d.pessoa,
                                 {QStringLiteral("dsAtivo"), QStringLiteral("nmPessoa"), QStringLiteral("Existir"),
                                  QStringLiteral("dsEmail"), QStringLiteral("dsEmailNFe"), QStringLiteral("dsMemo"),
                                  QStringLiteral("dsHomePage")},
                                 fisicaDe(d));
    // A birth date field without any digit leaves the stored date as it is.
    if (!d.ehJuridica() && digitos(d.fisica.dtNascimento).isEmpty())
        c.documentos->remove(QStringLiteral("dtNascimento"));
    // The role's table and its row travel with the copy, so gravaCopia handles the RNTC together
    // with the person. The limit of 12 characters must match the one in inclui.
    c.papel = QStringLiteral("Transportadora");
    c.linhaPapel = zv::db::Colunas{{QStringLiteral("dsRNTC"), texto(d.dsRNTC, 12)}};
    return c;
}

bool exigeRazaoSocial(const TDadosTransportadora& d) { return d.ehJuridica() && spedAtivo(); }

// Stops at the first refusal, and each answer carries the name of the field to focus.
TRespostaPessoa verifica(TDadosTransportadora& d)
{
    // The kind comes first because the later checks depend on it: the birth date is checked only
    // for a carrier that is not legal, and the legal name only for one that is.
    if (d.pessoa.Existir != QLatin1String("F") && d.pessoa.Existir != QLatin1String("J"))
        return resposta(TipoResposta::Aviso, QStringLiteral("Você deve especificar se o cliente é pessoa física ou jurídica!"),
                        QStringLiteral("RgPessoaD"));
    if (auto r = verificaDocumento(d, QStringLiteral("CNPJ inválido redigite ou deixe em branco!"),
                                   QStringLiteral("CPF invalido redigite ou deixe em branco!"));
        !r.ok())
        return r;
    // Only a date with some digit is checked: "31/02/1980" is refused because that day does not
    // exist, and "12/0" because it is not whole. A field without digits passes, and copia then
    // drops the column.
    if (!d.ehJuridica() && !digitos(d.fisica.dtNascimento).isEmpty()
        && !QDate::fromString(d.fisica.dtNascimento, QStringLiteral("dd/MM/yyyy")).isValid()) {
        // A date typed in part would be lost (or fail the whole write): it is typed again or emptied.
        return resposta(TipoResposta::Aviso, QStringLiteral("Data de nascimento inválida!"), QStringLiteral("MskNascimento"));
    }

    if (auto r = verificaCidade(d); !r.ok())
        return r;

    // Pairs each value with the widget to focus when it is missing; the legal name joins the list
    // only when exigeRazaoSocial asks for it.
    QList<std::pair<QString, const char*>> obrigatorios{{d.pessoa.nmPessoa, "EdtNome"}, {d.endereco.dsUf, "CbxEstado"}};
    if (exigeRazaoSocial(d))
        obrigatorios.append({d.juridica.nmRazao, "EdtRazao"});
    return verificaObrigatorios(obrigatorios);
}

TRespostaPessoa inclui(TDadosTransportadora& d)
{
    return gravaEmTransacao(
        [&d](const QSqlDatabase& db) {
            // The phone is copied so that clearing its kind does not alter the caller's data.
            TTelefonePessoa telefone = d.telefone;
            telefone.dsTelefone.clear(); // the carrier's first phone has no kind
            // The person goes in first, because the code it returns is the key of the
            // Transportadora row and of the event below.
            d.cdPessoa = TDAOPessoa::incluiPessoa(
                db, {QStringLiteral("P"), d.pessoa, fisicaDe(d), d.juridica, d.endereco, {telefone}});
            TDAOPessoa::grava(db, TDAOPessoa::Escrita::InsereTransportadora,
                              {{QStringLiteral("CD"), d.cdPessoa}, {QStringLiteral("DSRNTC"), texto(d.dsRNTC, 12)}});
            registraEvento(db, QStringLiteral("Cadastro de transportadora"), d.cdPessoa);
        },
        QStringLiteral("Não foi possivel salvar os dados!"), QStringLiteral("Inclusão Ok!"));
}

TRespostaPessoa altera(const TDadosTransportadora& d)
{
    return gravaEmTransacao(
        [&d](const QSqlDatabase& db) {
            // Runs before the event is logged: when the stored carrier no longer matches the
            // loaded one this raises an exception, and no event is written for a change that did
            // not happen.
            gravaCopia(db, d, copia(d), QStringLiteral("a transportadora"));
            registraEvento(db, QStringLiteral("Alteracão de transportadora"), d.cdPessoa);
        },
        QStringLiteral("Não foi possivel alterar os dados!"), QStringLiteral("Alteração Ok!"));
}

TRespostaPessoa exclui(int cdPessoa)
{
    // Selects the compared column itself: a row that is found holds the code and cannot be null,
    // so null means no purchase order. An empty text lets the deletion go on; a filled one is the
    // refusal shown.
    const auto comPedidos = [cdPessoa](const QSqlDatabase& db) {
        return zv::db::escalar(db, QStringLiteral("SELECT cdTransp FROM PedidoCompra WHERE cdTransp = :CD LIMIT 1"),
                               {{"CD", cdPessoa}}).isNull()
            ? QString()
            : QStringLiteral("Esta Transportadora não poderá ser excluída pois possui pedidos de compra realizados "
                             "com a mesma!");
    };
    return excluiPessoa(cdPessoa, {.tabela = "Transportadora",
                                   .comLancamentos = QStringLiteral("Esta transportadora possui lançamentos e não "
                                                                    "poderá ser excluída!"),
                                   .campo = QStringLiteral("EdtNome"),
                                   .outraRecusa = comPedidos,
                                   .evento = QStringLiteral("Exclusão de transportadora"),
                                   .falha = QStringLiteral("Você não pode excluir esta transportadora!"),
                                   .sucesso = QStringLiteral("Transportadora excluída com sucesso!"),
                                   .papel = QStringLiteral("a transportadora")});
}

} // namespace transportadoras
} // namespace zv::cadastros
