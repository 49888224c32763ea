/*
 * Builds the prepared queries that list promotional prices in ItePromocao and writes changes to
 * them in transactions. The three query functions append filters and bound values to a fixed
 * SELECT and return it without running it. The write methods share one path: confere compares the
 * rows with the copies in listadas, TDAOProduto changes them, registra logs each change and
 * confirma closes the transaction. Those copies come from promocaoListada, so it has to be called
 * when rows are listed, before any save, start or end.
 */
#include "pricing/promocoes/Promocoes.h"

#include <algorithm>

#include "domain/produtos/DAOProduto.h"
#include "frame/data/LogEventos.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/core/LimiteNumero.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"
#include "platform/db/Transacao.h"

namespace zv::precos {

// The inner join with ItePromocao keeps out products that have no promotion row. Filters are
// optional and combine with AND, while f.modo picks both the column searched and the sort order.
ConsultaPreparada consultaProdutosPromocao(const FiltroProdutosPromocao& f)
{
    // WHERE 1 = 1 lets each filter below start with AND whether or not another one came before it.
    ConsultaPreparada c(QStringLiteral(
        "SELECT P.cdProduto AS \"Código\", P.cdFabricante AS \"Código_Barras\", P.dsReferencia AS \"Referência\", "
        "P.nmProduto AS \"Descrição\", P.vlPreco AS Preco, I.vlPreco AS Valor, P.vlAtacado AS PrecoAT, "
        "I.vlAtacado AS ValorAT, P.nrQtdReal AS Estoque, W.nmPessoa AS Fornecedor, P.dsPrateleira AS Prateleira, "
        "P.dsUnidade AS Unidade, P.dsEmbalagem AS Embalagem, G.nmGrupo AS Grupo, P.nrPeso AS Peso "
        "FROM Grupo G INNER JOIN Produto P ON G.cdGrupo = P.cdGrupo INNER JOIN Pessoa W ON P.cdPessoa = W.cdPessoa "
        "INNER JOIN ItePromocao I ON P.cdProduto = I.cdProduto WHERE 1 = 1"));
    if (f.somenteAtivos)
        c << QStringLiteral("AND P.dsAtivo = 'S'");
    if (!f.texto.isEmpty()) {
        // Codes begin with the digits as typed; barcodes and the texts begin with the typed text (or
        // the texts hold it anywhere), case and accents ignored.
        const auto texto = [&](const QString& coluna, zv::db::Busca busca) {
            // Every text search binds the same parameter name, which works because the switch runs
            // a single case per query.
            const auto filtro = zv::db::filtroTexto(coluna, QStringLiteral("texto"), f.texto, busca);
            c << QStringLiteral("AND ") + filtro.sql;
            c.param(filtro.parametro, filtro.valor);
        };
        // Used by the code search alone, which compares the number as text: typing 12 finds 12,
        // 120 and 1205.
        const QString prefixo = zv::db::padraoBusca(f.texto, zv::db::Busca::ComecaCom);
        switch (f.modo) {
        case ModoBuscaPromocao::Codigo:
            c << QStringLiteral("AND CAST(P.cdProduto AS VARCHAR(12)) LIKE :texto ESCAPE '\\'");
            c.param(QStringLiteral("texto"), prefixo);
            break;
        case ModoBuscaPromocao::Descricao: texto(QStringLiteral("P.nmProduto"), zv::db::Busca::ComecaCom); break;
        case ModoBuscaPromocao::CodigoBarras: texto(QStringLiteral("P.cdFabricante"), zv::db::Busca::ComecaCom); break;
        case ModoBuscaPromocao::Referencia: texto(QStringLiteral("P.dsReferencia"), zv::db::Busca::ComecaCom); break;
        case ModoBuscaPromocao::DescricaoContendo: texto(QStringLiteral("P.nmProduto"), zv::db::Busca::Contem); break;
        }
    }
    // Zero or a negative code means no filter, here and for the subgroup and supplier below.
    if (f.cdGrupo > 0) {
        c << QStringLiteral("AND P.cdGrupo = :cdGrupo");
        c.param(QStringLiteral("cdGrupo"), f.cdGrupo);
    }
    if (f.cdSubGrupo > 0) {
        c << QStringLiteral("AND P.cdSubGrupo = :cdSubGrupo");
        c.param(QStringLiteral("cdSubGrupo"), f.cdSubGrupo);
    }
    if (f.cdFornecedor > 0) {
        c << QStringLiteral("AND P.cdPessoa = :cdFornecedor");
        c.param(QStringLiteral("cdFornecedor"), f.cdFornecedor);
    }
    // The order follows the search mode even when no text was typed. Ending on cdProduto keeps
    // rows with equal names, references or barcodes in a fixed order.
    switch (f.modo) {
    case ModoBuscaPromocao::Codigo: c << QStringLiteral("ORDER BY P.cdProduto"); break;
    case ModoBuscaPromocao::Descricao:
    case ModoBuscaPromocao::DescricaoContendo: c << QStringLiteral("ORDER BY zv_ordem(P.nmProduto), P.cdProduto"); break;
    case ModoBuscaPromocao::Referencia: c << QStringLiteral("ORDER BY P.dsReferencia NULLS FIRST, P.cdProduto"); break;
    // Barcodes alike but for case by code, as the search finds them.
    case ModoBuscaPromocao::CodigoBarras: c << QStringLiteral("ORDER BY zv_ordem(P.cdFabricante), P.cdProduto"); break;
    }
    return c;
}

// f.ativas and f.periodo select one of four conditions. Each branch supplies its own WHERE, so the
// text filter after them can always start with AND.
ConsultaPreparada consultaPromocoes(const FiltroPromocoes& f)
{
    ConsultaPreparada c(QStringLiteral(
        "SELECT P.cdProduto AS \"Código\", P.cdFabricante AS \"Código_Barras\", P.dsReferencia AS \"Referência\", "
        "P.nmProduto AS \"Descrição\", I.vlPreco AS Valor, I.dtInicio AS Inicio, I.dtFim AS Fim, I.vlAtacado AS vlAtacado, "
        "I.dtInicioAtacado, I.dtFimAtacado, I.dsPromocao FROM Grupo G INNER JOIN Produto P ON G.cdGrupo = P.cdGrupo "
        "INNER JOIN ItePromocao I ON P.cdProduto = I.cdProduto"));
    // Scheduled promotions without a period: those ending today are still listed, those that ended
    // earlier are not.
    if (!f.ativas && !f.periodo) {
        c << QStringLiteral("WHERE I.dtFim >= :DATAFIM AND I.dsPromocao = 'N'");
        c.param(QStringLiteral("DATAFIM"), f.hoje);
    } else if (!f.ativas) {
        // For scheduled promotions the period applies to the start date, and the end date must
        // still not be earlier than today.
        c << QStringLiteral("WHERE I.dtInicio >= :DATAINI AND I.dtInicio < :DEPOISFIM AND I.dtFim >= :DATAHOJE "
                            "AND I.dsPromocao = 'N'");
        // The upper limit is the day after f.fim, compared with <, so a time of day on the last
        // date is still included: for 31 March the test is < 1 April.
        c.param(QStringLiteral("DATAINI"), f.inicio).param(QStringLiteral("DEPOISFIM"), f.fim.addDays(1));
        c.param(QStringLiteral("DATAHOJE"), f.hoje);
    } else if (!f.periodo) {
        // Running promotions are chosen by their flag alone, so one whose end date has passed
        // stays listed until the flag changes.
        c << QStringLiteral("WHERE I.dsPromocao = 'S'");
    } else {
        // Here the period applies to the end date, unlike the scheduled list: it shows which
        // promotions finish between the two dates.
        c << QStringLiteral("WHERE I.dtFim >= :DATAINI AND I.dtFim < :DEPOISFIM AND I.dsPromocao <> 'N'");
        c.param(QStringLiteral("DATAINI"), f.inicio).param(QStringLiteral("DEPOISFIM"), f.fim.addDays(1));
    }
    if (!f.texto.isEmpty()) {
        if (f.porCodigo) {
            bool ok = false;
            const int codigo = f.texto.trimmed().toInt(&ok);
            c << QStringLiteral("AND I.cdProduto = :cod");
            // Text that is not a number, or too large for an int, searches for -1. The list then
            // comes back empty instead of ignoring the filter, since verifica accepts only codes
            // above zero.
            c.param(QStringLiteral("cod"), ok ? codigo : -1);
        } else {
            // The box starts with the "%" the screen puts there: that leading "%" means "anywhere in
            // the name"; the rest is matched as typed.
            const bool emQualquerParte = f.texto.startsWith(QLatin1Char('%'));
            // "%caf" searches for "caf" anywhere in the name, while "caf" finds only names that
            // begin with it.
            const auto descricao = zv::db::filtroTexto(QStringLiteral("P.nmProduto"), QStringLiteral("DESC"),
                                                       emQualquerParte ? f.texto.mid(1) : f.texto,
                                                       emQualquerParte ? zv::db::Busca::Contem : zv::db::Busca::ComecaCom);
            c << QStringLiteral("AND ") + descricao.sql;
            c.param(descricao.parametro, descricao.valor);
        }
    }
    c << QStringLiteral("ORDER BY I.dtInicio NULLS FIRST, zv_ordem(P.nmProduto), P.cdProduto");
    return c;
}

// A situacao of 1 takes scheduled promotions and 2 running ones; other values take both. Both
// dates are inclusive.
ConsultaPreparada consultaRelatorioPromocoes(int situacao, bool porInicio, const QDate& inicio, const QDate& fim)
{
    ConsultaPreparada c(QStringLiteral(
        "SELECT P.cdProduto AS \"Código\", P.cdFabricante AS \"Código_Barras\", P.dsReferencia AS \"Referência\", "
        "P.nmProduto AS \"Descrição\", P.vlPreco AS ValorVenda, I.vlPreco AS ValorPromocao, P.vlAtacado AS ValorAtacado, "
        "I.vlAtacado AS PromocaoAtacado, P.nrQtdReal AS Estoque, I.dtInicio AS Inicio, I.dtFim AS Final, I.dsPromocao "
        "FROM Produto P INNER JOIN ItePromocao I ON P.cdProduto = I.cdProduto WHERE 1 = 1"));
    if (situacao == 1)
        c << QStringLiteral("AND I.dsPromocao = 'N'");
    else if (situacao == 2)
        c << QStringLiteral("AND I.dsPromocao = 'S'");
    // Both variants use the same parameter names, so the single binding below serves whichever
    // column is chosen.
    c << (porInicio ? QStringLiteral("AND I.dtInicio >= :DTINICIAL AND I.dtInicio < :DEPOISFIM")
                    : QStringLiteral("AND I.dtFim >= :DTINICIAL AND I.dtFim < :DEPOISFIM"));
    c.param(QStringLiteral("DTINICIAL"), inicio).param(QStringLiteral("DEPOISFIM"), fim.addDays(1));
    c << QStringLiteral("ORDER BY I.dtInicio NULLS FIRST, zv_ordem(P.nmProduto), P.cdProduto");
    return c;
}

bool produtoTemPromocao(const QSqlDatabase& db, int cdProduto)
{
    // One price above zero is enough, but both dates must be filled. Selecting the constant 1
    // means a matching row never gives a NULL that could be confused with no row.
    return zv::db::escalar(db,
                           QStringLiteral("SELECT 1 FROM ItePromocao WHERE (vlPreco > 0 OR vlAtacado > 0) AND cdProduto = :cdproduto "
                                          "AND dtInicio IS NOT NULL AND dtFim IS NOT NULL"),
                           {{"cdproduto", cdProduto}})
        .isValid();
}

// Throws at the first bad row. agenda and altera call it before opening their transaction, so a
// refused list writes nothing.
void GravacaoPromocoes::verifica(const QList<LinhaPromocao>& linhas)
{
    for (const LinhaPromocao& l : linhas) {
        // The leading space lets this be appended to each message, as in "Promoção de varejo do
        // produto 15".
        const QString produto = QStringLiteral(" do produto %1").arg(l.cdProduto);
        if (l.cdProduto <= 0)
            throw zv::Erro(QStringLiteral("Código de produto inválido: %1.").arg(l.cdProduto));
        // Zero is accepted for either price, so a row can carry a retail promotion without a
        // wholesale one.
        zv::exigeFaixa(l.varejo, QStringLiteral("Promoção de varejo") + produto, 0);
        zv::exigeFaixa(l.atacado, QStringLiteral("Promoção de atacado") + produto, 0);
        // Tested before the comparison below, because an invalid QDate sorts before valid ones and
        // would give a misleading message or pass unnoticed.
        if (!l.inicio.isValid() || !l.fim.isValid())
            throw zv::Erro(QStringLiteral("Informe o início e o fim da promoção%1.").arg(produto));
        // Equal dates pass and make a one-day promotion.
        if (l.inicio > l.fim)
            throw zv::Erro(QStringLiteral("Atenção! A data final é menor que a data inicial."));
    }
}

// Must run after the product's row is written: PromocaoXml reads the promotion at this moment, so
// an earlier call would log the old values.
void GravacaoPromocoes::registra(const QString& evento, int cdProduto) const
{
    // The event's date is dataExecucao at midnight, and the time goes separately, taken from the
    // server. Using db, the connection the transaction was opened on, ties the log entry to the
    // change it describes.
    LogEventos::salva(evento, QDateTime(dataExecucao, QTime(0, 0)), LogEventos::HoraServidor(db), QString::number(cdProduto),
                      QString(), zv::Currency(), cdUsuario, QStringLiteral("1"), TDAOProduto::PromocaoXml(db, cdProduto), db);
}

PromocaoListada promocaoListada(const QSqlDatabase& db, int cdProduto, const QString& nome)
{
    // A product without a promotion is kept as an empty set of columns, so its absence is also
    // something confere can compare.
    return {nome, TDAOProduto::CopiaPromocao(db, cdProduto).value_or(zv::db::Colunas())};
}

// codigos is taken by value because it is sorted and trimmed here, while the caller's list keeps
// its order and its duplicates.
void GravacaoPromocoes::confere(zv::db::Transacao& t, QList<int> codigos, const PromocoesListadas& listadas) const
{
    // Each product is checked once and in ascending order: 12, 7, 12 becomes 7, 12. Two stations
    // saving the same products therefore go through them in the same sequence.
    std::sort(codigos.begin(), codigos.end());
    codigos.erase(std::unique(codigos.begin(), codigos.end()), codigos.end());
    for (int codigo : codigos) {
        // A code not in listadas gives a default entry, without adding one to the map.
        const PromocaoListada l = listadas.value(codigo);
        TDAOProduto::ConferePromocao(t, codigo, l.valores,
                                     QStringLiteral("a promoção do produto %1 - %2").arg(codigo).arg(l.nome.trimmed()));
    }
}

void GravacaoPromocoes::agenda(const QList<LinhaPromocao>& linhas, const PromocoesListadas& listadas) const
{
    verifica(linhas);
    zv::db::Transacao t(db);
    QList<int> codigos;
    for (const LinhaPromocao& l : linhas)
        codigos << l.cdProduto;
    // All rows are checked before the first write. Checking inside the loop below would compare a
    // product that appears twice with the values just written for it.
    confere(t, codigos, listadas);
    for (const LinhaPromocao& l : linhas) {
        TDAOProduto::AgendaPromocao(t, l.cdProduto, l.varejo, l.atacado, l.inicio, l.fim, dataExecucao);
        registra(QStringLiteral("Criação de Promoção"), l.cdProduto);
    }
    t.confirma();
}

// Follows the same steps as agenda but leaves the seventh argument of AgendaPromocao empty and
// passes dataExecucao as the eighth.
void GravacaoPromocoes::altera(const QList<LinhaPromocao>& linhas, const PromocoesListadas& listadas) const
{
    verifica(linhas);
    zv::db::Transacao t(db);
    QList<int> codigos;
    for (const LinhaPromocao& l : linhas)
        codigos << l.cdProduto;
    confere(t, codigos, listadas);
    for (const LinhaPromocao& l : linhas) {
        // A running promotion corrected here stays in force while its dates still cover the day.
        TDAOProduto::AgendaPromocao(t, l.cdProduto, l.varejo, l.atacado, l.inicio, l.fim, {}, dataExecucao);
        registra(QStringLiteral("Alteração de Promoção"), l.cdProduto);
    }
    t.confirma();
}

// Returns how many promotions were started, which can be fewer than the codes given. hoje is the
// day passed to AtivaPromocao, while the log entry is dated with dataExecucao.
int GravacaoPromocoes::ativa(const QList<int>& codigos, const PromocoesListadas& listadas, const QDate& hoje) const
{
    zv::db::Transacao t(db);
    confere(t, codigos, listadas);
    int n = 0;
    // A code for which AtivaPromocao returns false is neither logged nor counted, and the
    // remaining codes still go on.
    for (int codigo : codigos)
        if (TDAOProduto::AtivaPromocao(t, codigo, hoje)) {
            registra(QStringLiteral("Ativação de Promoção"), codigo);
            ++n;
        }
    t.confirma();
    return n;
}

// Works like ativa but needs no date. The count covers only the codes for which DesativaPromocao
// returned true.
int GravacaoPromocoes::desativa(const QList<int>& codigos, const PromocoesListadas& listadas) const
{
    zv::db::Transacao t(db);
    confere(t, codigos, listadas);
    int n = 0;
    for (int codigo : codigos)
        if (TDAOProduto::DesativaPromocao(t, codigo)) {
            registra(QStringLiteral("Desativação de Promoção"), codigo);
            ++n;
        }
    // Reached only after every code was handled, so the changes and their log entries are
    // confirmed together.
    t.confirma();
    return n;
}

} // namespace zv::precos
