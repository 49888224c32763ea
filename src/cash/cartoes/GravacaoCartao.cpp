/*
 * Turns what the card screens hold into database writes, and stored rows back into what the
 * screens show. A write opens a Transacao on the current connection, calls the domain store, logs
 * the event on that same connection and calls confirma last, so an exception on the way leaves the
 * transaction unconfirmed. Changes of a brand, an administrator or a rate grid also take the copy
 * made at load time, so the load has to come first and its result has to be kept until the save.
 */
#include "cash/cartoes/GravacaoCartao.h"

#include "domain/cartao/DAOAdmCartao.h"
#include "domain/cartao/DAOCartao.h"
#include "frame/data/Conexoes.h"
#include "frame/data/LogEventos.h"
#include "frame/session/EstadoLogin.h"
#include "people/pessoas/RegistroPessoa.h"
#include "platform/core/Erro.h"
#include "platform/db/Transacao.h"
#include "platform/text/CpfCnpj.h"

#include <algorithm>

using zv::dominio::TDadosAdmCartao;
using zv::dominio::TDadosCartao;
using zv::dominio::TParcelamentoCartao;

namespace zv::caixa::cartoes {

namespace {

// Takes the caller's connection so that the event row belongs to the transaction the caller has
// open: call it after the store's write and before confirma.
void registraEventoCartao(const QSqlDatabase& db, const QString& evento, int codigo)
{
    LogEventos::registra(evento, QString::number(codigo), {}, zv::Currency(), EstadoLogin().codigoUsuario(),
                         QStringLiteral("1"), {}, db);
}

} // namespace

std::optional<zv::Currency> leTaxa(const QString& texto)
{
    // Blank is settled before parsing, so it gives a present 0 and the caller can still tell it
    // from the missing value of a text that cannot be read.
    if (texto.trimmed().isEmpty())
        return zv::Currency();
    return zv::leMoedaTexto(texto);
}

QString formataTaxa(zv::Currency taxa) { return taxa.formata(2, false); }

QList<zv::Currency> taxasDaGrade(const QStringList& celulas)
{
    // The result has 24 entries whatever comes in: with fewer cells the rest stay 0, and cells
    // past the 24th are ignored.
    QList<zv::Currency> taxas(24);
    for (qsizetype i = 0; i < taxas.size() && i < celulas.size(); ++i) {
        const std::optional<zv::Currency> t = leTaxa(celulas.at(i));
        // For example "2,50" is kept as 2.50, while "abc" and "-1" both become 0 without any
        // notice; a screen that wants to refuse them has to do so before this call.
        taxas[i] = t && *t > zv::Currency() ? *t : zv::Currency();
    }
    return taxas;
}

bool cnpjConfere(const QString& cnpj)
{
    const QString d = zv::documento::caracteres(cnpj);
    if (d.isEmpty())
        return true;
    // The length is tested first, so a text of another size fails without the check digits being
    // looked at.
    return d.size() == 14 && zv::cadastros::pessoas::documentoConfere(d);
}

int incluiCartao(const TDadosCartao& cartao)
{
    const QSqlDatabase db = ConexaoAtual();
    // Declared outside the lambda so that the code outlives it; a repeated run overwrites the
    // value of the run before.
    int codigo = 0;
    zv::db::comRetentativa(db, [&] {
        // The transaction is created inside the retried block, so another attempt starts with a
        // new one and repeats both the insert and its event.
        zv::db::Transacao t(db);
        codigo = TDAOCartao::insere(db, cartao);
        registraEventoCartao(db, QStringLiteral("Inclusão de cartão de crédito"), codigo);
        t.confirma();
    });
    return codigo;
}

// Columns are found by the names the list query gives them. QSqlRecord answers an invalid value
// for an unknown name, so a column renamed in the query would read here as 0 or empty text,
// without an error.
TDadosCartao cartaoDaLista(const QSqlRecord& r)
{
    const auto txt = [&r](const char* c) { return r.value(QString::fromUtf8(c)).toString().trimmed(); };
    const auto num = [&r](const char* c) { return r.value(QString::fromUtf8(c)).toInt(); };
    const auto taxa = [&r](const char* c) {
        const QVariant v = r.value(QString::fromUtf8(c));
        // NULL counts as a rate of 0.
        return v.isNull() ? zv::Currency() : zv::Currency::paraQuatroCasas(v.toDouble());
    };
    TDadosCartao c;
    c.cdPessoa = num("Código");
    c.nmPessoa = txt("Cartão");
    // Just "N" means inactive; NULL, blank or another letter reads as active.
    c.ativo = txt("dsAtivo") != QLatin1String("N");
    c.nrTaxa = taxa("Taxa");
    c.nrTaxa11 = taxa("nrTaxa11");
    c.nrTaxa12 = taxa("nrTaxa12");
    c.nrTaxa13 = taxa("nrTaxa13");
    c.nrTaxa20 = taxa("nrTaxa20");
    c.nrTaxa21 = taxa("nrTaxa21");
    c.nrTaxa22 = taxa("nrTaxa22");
    c.nrTaxa23 = taxa("nrTaxa23");
    c.nrTaxa24 = taxa("nrTaxa24");
    c.nrTaxa25 = taxa("nrTaxa25");
    c.nrTaxa40 = taxa("nrTaxa40");
    c.nrTaxa41 = taxa("nrTaxa41");
    c.nrPrazo = num("Dias_Prazo");
    c.nrPrazoDebito = num("Dias_Prazo_Debito");
    c.dsVencimento = txt("dsVencimento");
    // Not trimmed, unlike the texts read through txt, so the copy keeps its surrounding blanks.
    c.dsMaquina = r.value(QStringLiteral("Máquina")).toString();
    c.cdRede = num("Codigo_TEF");
    c.dsStatus = txt("dsStatus");
    c.idAdm = num("idAdm");
    return c;
}

QString nomeDoCartao(int cdCartao, const QString& nome)
{
    // The name is put in last, so a "%1" inside it is not taken for a placeholder.
    return QStringLiteral("o cartão de crédito %1 - %2").arg(cdCartao).arg(nome.trimmed());
}

void alteraCartao(const CopiaCartao& carregado, const TDadosCartao& cartao)
{
    const QSqlDatabase db = ConexaoAtual();
    zv::db::Transacao t(db);
    // The store gets three versions: the record as read, as the boxes showed it, and as the user
    // left it. Key and name come from the loaded copy, so the refusal names the brand as it was
    // before the user retyped it.
    TDAOCartao::alteraCopia(db, carregado.lido, carregado.mostrado, cartao,
                            nomeDoCartao(carregado.lido.cdPessoa, carregado.lido.nmPessoa));
    registraEventoCartao(db, QStringLiteral("Alteração de cartão de crédito"), carregado.lido.cdPessoa);
    t.confirma();
}

// Reads outside any transaction and changes nothing, so it belongs before the question to the
// user. The first reason found is the one returned.
QString motivoNaoExcluiCartao(int cdCartao)
{
    if (TDAOCartao::temLancamentos(ConexaoAtual(), cdCartao))
        return QStringLiteral("Este cartão está vinculado a um ou mais lançamento, portanto, não poderá ser excluído!");
    if (TDAOCartao::ehPadraoDoSistema(cdCartao))
        return QStringLiteral("Este cartão é default do sistema e não poderá ser excluído!");
    return {};
}

void excluiCartao(int cdCartao, const QString& nome)
{
    const QSqlDatabase db = ConexaoAtual();
    zv::db::Transacao t(db);
    // The row is locked and proved to exist before the delete; without this, a brand already gone
    // would still get a deletion event.
    if (!zv::db::leLinhaTravada(db, QStringLiteral("Cartao"), {{QStringLiteral("cdPessoa"), cdCartao}}, {}))
        throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Excluido, nomeDoCartao(cdCartao, nome));
    TDAOCartao::exclui(db, cdCartao);
    registraEventoCartao(db, QStringLiteral("Exclusão de cartão de crédito"), cdCartao);
    t.confirma();
}

TaxasCarregadas carregaTaxas(int cdCartao, TParcelamentoCartao tabela)
{
    TaxasCarregadas c{cdCartao, tabela, TDAOCartao::linhasTaxas(ConexaoAtual(), cdCartao, tabela), {}};
    QList<zv::Currency> taxas(24);
    for (const zv::db::Colunas& l : c.linhas) {
        const int parcela = l.value(QStringLiteral("parcela")).toInt();
        // Instalment 7 goes to index 6; a number outside 1 to 24 has no cell and is skipped.
        if (parcela >= 1 && parcela <= 24)
            taxas[parcela - 1] = zv::Currency::deVariant(l.value(QStringLiteral("taxa")));
    }
    // Every one of the 24 cells gets a text, so an instalment without a row shows "0,00". These
    // exact texts are what gravaTaxasCartao later compares with.
    for (const zv::Currency& t : taxas)
        c.celulas << formataTaxa(t);
    return c;
}

void gravaTaxasCartao(const TaxasCarregadas& carregadas, const QStringList& celulas, const QString& nome)
{
    // A cell left as shown keeps its row as stored (or without a row); a changed one writes its rate.
    const QList<zv::Currency> taxas = taxasDaGrade(celulas);
    QList<zv::db::Colunas> novas;
    for (int parcela = 1; parcela <= 24; ++parcela) {
        const auto carregada = std::find_if(carregadas.linhas.cbegin(), carregadas.linhas.cend(), [&](const zv::db::Colunas& l) {
            return l.value(QStringLiteral("parcela")).toInt() == parcela;
        });
        // Texts are compared, not values: an untouched cell keeps a stored rate that has more
        // decimals than the two shown, while "2,5" typed over "2,50" counts as changed. value()
        // gives an empty text past the end of a short list instead of failing.
        if (celulas.value(parcela - 1) == carregadas.celulas.value(parcela - 1)) {
            if (carregada != carregadas.linhas.cend())
                novas << *carregada;
        } else {
            // Instalments count from 1 and the list from 0.
            novas << TDAOCartao::linhaTaxa(parcela, taxas.at(parcela - 1));
        }
    }
    const QSqlDatabase db = ConexaoAtual();
    zv::db::Transacao t(db);
    // The rows as loaded go along with the new ones, so the store can tell what this user changed
    // from what another station did.
    TDAOCartao::gravaTaxasAlteradas(db, carregadas.cdCartao, carregadas.tabela, carregadas.linhas, novas,
                                    nomeDoCartao(carregadas.cdCartao, nome));
    registraEventoCartao(db, QStringLiteral("Alteração das taxas do Cartaode crédito"), carregadas.cdCartao);
    t.confirma();
}

int incluiAdministradora(const TDadosAdmCartao& adm)
{
    const QSqlDatabase db = ConexaoAtual();
    int codigo = 0;
    zv::db::comRetentativa(db, [&] {
        // As in incluiCartao, a retry needs its own transaction, so it is opened in here.
        zv::db::Transacao t(db);
        codigo = TDAOAdmCartao::insere(db, adm);
        registraEventoCartao(db, QStringLiteral("Cadastro de administradora de cartão de crédito"), codigo);
        t.confirma();
    });
    return codigo;
}

QString nomeDaAdministradora(int cdPessoa, const QString& nome)
{
    return QStringLiteral("a administradora de cartão %1 - %2").arg(cdPessoa).arg(nome.trimmed());
}

void alteraAdministradora(const CopiaAdministradora& carregada, const TDadosAdmCartao& adm)
{
    const QSqlDatabase db = ConexaoAtual();
    zv::db::Transacao t(db);
    // The name in the refusal is the loaded one, not the one just typed.
    TDAOAdmCartao::alteraCopia(db, carregada.lido, carregada.mostrado, adm,
                               nomeDaAdministradora(carregada.lido.cdPessoa, carregada.lido.pessoa.nmPessoa));
    registraEventoCartao(db, QStringLiteral("Alteração de administradora de cartão de crédito"), carregada.lido.cdPessoa);
    t.confirma();
}

void excluiAdministradora(int cdPessoa, const QString& nome, const std::optional<zv::dominio::TDadosAdmCartao>& mostrada)
{
    const QSqlDatabase db = ConexaoAtual();
    zv::db::Transacao t(db);
    // Without a loaded copy the name and priority comparisons are skipped; the tests for use and
    // existence below still run.
    if (mostrada) {
        const QString registro = nomeDaAdministradora(cdPessoa, nome);
        zv::db::exigeCopiaParaExcluir(db, QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), cdPessoa}},
                                      {{QStringLiteral("nmPessoa"), mostrada->pessoa.nmPessoa}}, registro);
        // The priority is read apart from the Pessoa row. A missing one counts 0: it matches a
        // shown 0, while a shown 3 is refused as changed.
        const auto prioridade = TDAOAdmCartao::prioridade(db, cdPessoa);
        if (prioridade.value_or(0) != mostrada->prioridade)
            throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Alterado,
                                       zv::db::CopiaVencida::Texto{zv::db::mensagemCopiaAlteradaNaExclusao(registro)});
    }
    // Checked again inside the transaction: a brand saved meanwhile on another workstation keeps it.
    if (TDAOCartao::administradoraEmUso(db, cdPessoa))
        throw zv::Erro(QStringLiteral("Essa administradora não poderá ser excluída porque está relacionada a pelo menos um "
                                      "cartão de crédito."));
    // A false answer means there was nothing to delete; throwing here comes before the event, so
    // no deletion is logged.
    if (!TDAOAdmCartao::exclui(db, cdPessoa))
        throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Excluido, nomeDaAdministradora(cdPessoa, nome));
    registraEventoCartao(db, QStringLiteral("Exclusão de administradora de cartão."), cdPessoa);
    t.confirma();
}

std::optional<QString> administradoraComCnpj(const QString& cnpj, int cdPessoa)
{
    // The code passed is the administrator to leave out of the search, so that it does not match
    // itself; a new one passes 0.
    const auto outra = zv::cadastros::pessoas::documentoDuplicado(ConexaoAtual(), QStringLiteral("A"), QStringLiteral("J"),
                                                                 cnpj, cdPessoa);
    if (!outra)
        return std::nullopt;
    return QString::number(outra->cdPessoa) + QStringLiteral(" - ") + outra->nmPessoa;
}

} // namespace zv::caixa::cartoes
