// Every report layout laid out over rows that hold the largest values of their columns (money
// 999.999.999,99 or the column's own limit, quantities with three decimals, codes and numbered texts
// at their widths, names at their lengths), in the engine's test mode: no figure loses a digit,
// every total is the sum of its printed lines, and no text is drawn over another.
#include "admin/manutencao/RelLog.h"
#include "aftersale/consignacao/RelConsignados.h"
#include "aftersale/creditos/RelCredito.h"
#include "aftersale/entregas/RelItensEntregues.h"
#include "aftersale/vasilhames/RelControleCaixas.h"
#include "cash/cofre/RelMotivo.h"
#include "cash/impcheque/RelImpCheque.h"
#include "cash/movimento/RelExtBanco.h"
#include "cash/relcheques/RelCheque.h"
#include "cash/relcheques/RelCheque2.h"
#include "cash/resumos/FrmResumoCaixa.h"
#include "cash/resumos/RelCaixa.h"
#include "cash/resumos/RelResumoCaixa2.h"
#include "cash/resumos/RelSangria.h"
#include "cash/resumos/ResumoOperador.h"
#include "fiscal/piscofins/RelPisCofins.h"
#include "fiscal/relatorios/CustoVenda.h"
#include "fiscal/relatorios/RelEstornoCreditoICMS.h"
#include "fiscal/relatorios/RelatorioFinanceiro.h"
#include "frame/forms/MdRel.h"
#include "frame/session/EstadoLogin.h"
#include "platform/db/Consulta.h"
#include "makerlink/chamadostecnicos/relatorios/RelChamado.h"
#include "makerlink/chamadostecnicos/relatorios/RelChamadoBramvista.h"
#include "payables/comissao/ComissaoFormaPagamento.h"
#include "payables/comissao/FrrmRelSiteticoKeldor.h"
#include "payables/comissao/RelComissao.h"
#include "payables/comissao/RelComissaoGrupoSintetico.h"
#include "payables/comissao/RelComissaoSintetico.h"
#include "payables/comissao/RelExtratoComissao.h"
#include "payables/percentuais/RelPercentuaisComissao.h"
#include "pricing/alteracoes/RelAlteracaoPreco.h"
#include "pricing/promocoes/RelDescontos.h"
#include "pricing/remarcacao/RelItensRemarcacao.h"
#include "pricing/remarcacao/RelRemarcacao.h"
#include "purchasing/concorrencia/FormCampoCotPreco.h"
#include "purchasing/cotacao/RelResult_Cotacao.h"
#include "purchasing/orders/ItensPedidosCompra.h"
#include "purchasing/orders/RelDistLivros.h"
#include "purchasing/orders/RelPedidoCompra.h"
#include "receipt/impressao/RelEntradaAntesDepois.h"
#include "receipt/impressao/RelEntradaConferencia.h"
#include "receipt/relatorios/RelEntCompleto.h"
#include "receipt/relatorios/RelatoriosIcms.h"
#include "receivables/consreform/RelListaReformulacao.h"
#include "receivables/juros/RelRecJuros.h"
#include "receivables/recibos/RelRecibo2.h"
#include "receivables/recibos/Rel_Recibo.h"
#include "receivables/relatorios/FormRelMovimentacaoConta.h"
#include "receivables/relatorios/RelReceber.h"
#include "receivables/renegociacao/RelDupliReformula.h"
#include "receivables/renegociacao/RelReformulacao2.h"
#include "people/agendamento/RelAgendamento.h"
#include "people/clientes/RelCliente.h"
#include "people/clientes/RelClienteContratos.h"
#include "people/correspondencia/Corresp.h"
#include "people/funcionarios/RelFuncionario.h"
#include "people/parametros/RelCentroCusto.h"
#include "people/parametros/RelEstado.h"
#include "people/parametros/RelGrupo.h"
#include "people/parametros/RelGrupoCentro.h"
#include "people/pessoas/RelFornecedor.h"
#include "people/pessoas/RelMedico.h"
#include "people/profissionais/RelProfissional.h"
#include "people/telemarketing/RelTelemarketing.h"
#include "people/transportadoras/RelTransportadora.h"
#include "products/classificacoes/RelNcmCest.h"
#include "products/classificacoes/RelSubGrupo.h"
#include "products/inventario/RelInvCont.h"
#include "products/inventario/RelInvRep.h"
#include "products/relatorios/RelProdComp.h"
#include "products/relatorios/RelProdutos2.h"
#include "products/relatorios/RelTabelaPreco.h"
#include "products/relatorios/RelValidade.h"
#include "products/tela/RelImpFormula.h"
#include "reports/finance/cobranca/RelCobranca.h"
#include "reports/finance/duplicatas/FrmRelDuplicatas.h"
#include "reports/finance/extratos/RelExtrato.h"
#include "reports/finance/telas/RelFinanceiroMensal.h"
#include "reports/finance/telas/RelFluxoCaixa.h"
#include "reports/finance/telas/RelPosFin.h"
#include "reports/finance/telas/RelPosicaoFinanceira.h"
#include "reports/finance/telas/RelRecibos.h"
#include "reports/sales/abc/RelABC.h"
#include "reports/sales/abc/RelABC2.h"
#include "reports/sales/abc/RelTop12.h"
#include "reports/sales/abc/RelatLucratividade.h"
#include "reports/sales/acompanhamento/FrmReltivacao.h"
#include "reports/sales/acompanhamento/RelNaoVendisos.h"
#include "reports/sales/acompanhamento/formRelClientesRota.h"
#include "reports/sales/acompanhamento/relNaoCompraram.h"
#include "reports/sales/resumos/RelVendasSimplificad.h"
#include "reports/sales/resumos/formRelProdutosMaisVendidos.h"
#include "reports/sales/resumos/formRelResumoDiarioVendas.h"
#include "reports/sales/rotatividade/RelConsCredito.h"
#include "reports/sales/rotatividade/RelRegional.h"
#include "reports/sales/rotatividade/RelRotat.h"
#include "reports/sales/rotatividade/RelRotatividadeCliente.h"
#include "reports/sales/rotatividade/RelVendasPerdidas.h"
#include "reports/sales/sintetico/FrmRelSaiSint.h"
#include "reports/sales/vendedores/RelSaidaProdutoComposto.h"
#include "reports/sales/vendedores/RelVendedores.h"
#include "sales/escolar/RelAlunosLivros.h"
#include "sales/escolar/RelLivrosFaltamChegar.h"
#include "sales/escolar/RelOrcamentoLista.h"
#include "sales/relatorios/RelConsultaPrevenda.h"
#include "sales/relatorios/RelEntSai.h"
#include "sales/relatorios/RelOrcamentoC.h"
#include "sales/relatorios/RelPedido.h"
#include "sales/relatorios/RelPreVendaSintetico.h"
#include "sales/relatorios/relConPreVenda.h"
#include "slips/impressos2/RelRecebimentoBoleto.h"
#include "slips/proprio/RelConsBoleto.h"
#include "slips/retorno/RelRetorno.h"
#include "stock/movimento/ExtratoProduto.h"
#include "stock/movimento/telas/RelExtProduto.h"
#include "stock/telas/MinimoMaximo.h"
#include "platform/core/Erro.h"
#include "platform/db/Esquema.h"
#include "platform/db/Funcoes.h"
#include "platform/report/Verificacao.h"
#include "PreviaRelatorio.h"
#include "SobreposicaoTextos.h"
#include "TesteModulo.h"
#include "TodasAsTelas.h"

#include <QRegularExpression>
#include <QSet>
#include <functional>
#include <iostream>
#include <memory>

namespace {

const QDate Dia(2026, 3, 16);
// The CPF or CNPJ every document column holds when set (otherwise their digits at their widths).
QString DocumentoDosRelatorios;
const QString NomeComum = QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA PEREIRA DA SILVA COMERCIO DE ALIMENTOS LTDA");
// The same length in the widest letters a name takes: capitals, W and M, accents.
const QString NomeLargo = QStringLiteral("WÂNIA MÁRCIA WILMA MÔNICA DE MAGALHÃES WERNECK MEMÓRIAS DO WALDEMAR ÇÃMARA MMWWM");
// The name every text column holds (its longest value: a text column as long as it is declared).
QString Nome = NomeComum;
// Whether a text column holds a text of its whole declared length (the wide-letter round).
bool TextosInteiros = false;

QString textoDe(int n)
{
    QString r;
    while (r.size() < n)
        r += Nome + QLatin1Char(' ');
    return r.left(n).trimmed();
}

// The type the definition declares for a column of that name (the first table that has one).
QString tipoDeclarado(const QString& coluna)
{
    static const QHash<QString, QString> tipos = [] {
        QHash<QString, QString> t;
        for (const zv::db::Tabela& tabela : zv::db::Esquema::embutido().tabelas)
            for (const zv::db::Coluna& c : tabela.colunas)
                if (!t.contains(c.nome.toLower()))
                    t.insert(c.nome.toLower(), c.tipo);
        return t;
    }();
    return tipos.value(coluna.toLower());
}

bool casa(const QString& texto, const char* padrao)
{
    return QRegularExpression(QString::fromLatin1(padrao), QRegularExpression::CaseInsensitiveOption).match(texto).hasMatch();
}

// The largest value a column of a report holds, on one of two rows: the first holds the largest
// amounts (999.999.999,99 or the column's own limit) beside a quantity of 1,125, the second the
// largest quantities (12.345.678,375) beside amounts of 1,25 (a line's amount is a quantity times
// a price: each row keeps it within what a line holds). By what the definition declares for a
// column of that name, and by the name for the columns a statement makes up.
QVariant maiorValor(const QString& coluna, int linha)
{
    const double dinheiroMaximo = linha == 0 ? 999999999.99 : 1.25;
    const double quantidade = linha == 0 ? 1.125 : 12345678.375;
    constexpr int Codigo = 2147483647;
    const QString c = zv::db::dobra(coluna); // lower case, without accents: "Código" reads "codigo"
    // Numbers with a format of their own: their digits.
    static const std::pair<const char*, int> formatos[] = {
        {"ncm|mercosul", 8}, {"cest", 7}, {"cfop", 4}, {"^cep|cep$", 8}, {"cpf", 11}, {"cgc|cnpj", 14},
        {"fone|celular", 11}, {"^uf$|estado$", 2}, {"^numero$|nrendereco|^nr_?end", 6}, {"chave", 44},
        {"^cst", 3}, {"atraso|^dias", 5}, {"^turno$", 1}, // a tax situation code; days late; a shift's letter
    };
    if (!DocumentoDosRelatorios.isEmpty() && casa(c, "cpf|cgc|cnpj"))
        return DocumentoDosRelatorios;
    for (const auto& [padrao, digitos] : formatos)
        if (casa(c, padrao))
            return c == QLatin1String("uf") || casa(c, "estado$") ? QVariant(QStringLiteral("SP")) : QVariant(QString(digitos, QLatin1Char('9')));
    const bool taxa = casa(c, "aliq|^perc|^porc|perc$|margem|markup|^mva|taxa|razao|indice|percent|"
                              "^nr_?(icms|ipi|pis|cofins|desconto|juros|multa|comiss)|porc");
    const bool qtd = casa(c, "qtd|quant|pecas|estoque|saldo_qt|^qt|peso|volume|entregar|^nrqt|contagem|embalagem|itens$|itedev|entradas|solicit|chegad");
    const bool dinheiro = casa(c, "^vl|valor|total|preco|custo|saldo|venda|compra|comiss|juros|desconto|acresc|frete|liquido|bruto|"
                                  "^bc|base|icms|ipi|pis|cofins|fcp|estorno|credito|debito|pago|receb|pagar|multa|despesa|parcela|"
                                  "subtotal|lucro|diferenca|media|^qrl.*devol|garantia|vend_dev");
    const bool digitos = casa(c, "lancamento|documento|nrnota|numnota|^nf|serie|inscri|cheque|conta|agencia|numero|^nr|codigo|^cd|"
                                 "barras|ean|boleto|nosso|^pedido$");
    const QString tipo = tipoDeclarado(c);
    // A memo (a requested service, a solution, an observation) at many lines.
    if (TextosInteiros && casa(c, "^causa$|solucao|^dsobs|observacao|memo") && !tipo.startsWith(QLatin1String("VARCHAR")))
        return QStringList(8, textoDe(100)).join(QLatin1Char('\n'));
    if (taxa)
        return 999.99;
    static const QRegularExpression numerico(QStringLiteral("^NUMERIC\\((\\d+),(\\d+)\\)$"));
    static const QRegularExpression texto(QStringLiteral("^VARCHAR\\((\\d+)\\)$"));
    if (const auto n = numerico.match(tipo); n.hasMatch()) {
        const int inteiros = n.captured(1).toInt() - n.captured(2).toInt();
        if (n.captured(2).toInt() == 0)
            return inteiros >= 10 ? QVariant(Codigo) : QVariant(qint64(std::pow(10, inteiros)) - 1);
        return qtd && !dinheiro ? quantidade : std::min(dinheiroMaximo, std::pow(10, inteiros) - 0.01);
    }
    if (tipo == QLatin1String("DOUBLE"))
        return qtd || !dinheiro ? quantidade : dinheiroMaximo;
    if (tipo == QLatin1String("INTEGER") || tipo == QLatin1String("IDENTITY") || tipo == QLatin1String("BIGINT"))
        return Codigo;
    if (tipo == QLatin1String("SMALLINT"))
        return 32767;
    if (tipo == QLatin1String("DATE"))
        return QDate(2026, 12, 31);
    if (tipo == QLatin1String("TIMESTAMP"))
        return QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59));
    if (const auto t = texto.match(tipo); t.hasMatch()) {
        // A numbered text (a document, a launch, a tax number) as long as a printed one runs.
        const int n = t.captured(1).toInt();
        return digitos ? QString(std::min(n, 15), QLatin1Char('9')) : TextosInteiros ? textoDe(n) : Nome.left(n);
    }
    if (!tipo.isEmpty())
        return Nome;
    // A unit a statement renames ("unidade", "unidadePF"): the six letters of a product's unit.
    if (casa(c, "unidade"))
        return TextosInteiros ? textoDe(6) : Nome.left(6);
    // A month's cell of a twelve-month grid (M1 … M12), as the statement formats it: the largest
    // amount on the first row, the largest quantity on the second.
    static const QRegularExpression mes(QStringLiteral("^m([1-9]|1[0-2])$"));
    if (mes.match(c).hasMatch())
        return linha == 0 ? QStringLiteral("999.999.999,99") : QStringLiteral("12.345.678,375");
    // A text a statement makes up: as long as a name runs.
    // Made up by the statement: by its name.
    if (c.contains(QLatin1String("hora")))
        return QStringLiteral("23:59:59");
    if (c.startsWith(QLatin1String("dt")) || c.startsWith(QLatin1String("data")) || c.contains(QLatin1String("emissao"))
        || c.contains(QLatin1String("vencimento")) || c.endsWith(QLatin1String("_dia")))
        return QDate(2026, 12, 31);
    if (qtd && !dinheiro)
        return quantidade;
    if (dinheiro)
        return dinheiroMaximo;
    if (digitos)
        return Codigo;
    return Nome.left(40);
}

// Lays a report out over the two rows of the largest values of every column it reads (found by
// laying it out: a missing column is named by the engine), in the test mode; a picture of its
// first page is kept for a person to look at.
std::shared_ptr<zv::rel::ModeloPaginas> maiores(zv::rel::Relatorio& r, const char* foto, const QVariantMap& outros = {})
{
    QStringList colunas;
    QVariantList linhas[2];
    for (auto i = outros.begin(); i != outros.end(); ++i) {
        colunas << i.key();
        linhas[0] << i.value();
        linhas[1] << i.value();
    }
    static const QRegularExpression falta(QStringLiteral("O campo \"([^\"]+)\" não existe"));
    for (int volta = 0; volta < 200; ++volta) {
        r.defineDados(zv::rel::Dados(colunas, {linhas[0], linhas[1]}));
        try {
            auto m = r.monta();
            if (m && m->quantidadePaginas() > 0)
                zv::teste::fotoPagina(*m, 0, QStringLiteral("maiores-%1.png").arg(QString::fromLatin1(foto)));
            return m;
        } catch (const zv::Erro& e) {
            const auto achou = falta.match(e.mensagem());
            if (!achou.hasMatch())
                throw;
            colunas << achou.captured(1);
            for (int i : {0, 1})
                linhas[i] << maiorValor(achou.captured(1), i);
        }
    }
    return nullptr;
}

// A statement of one row, for the reports that run the one they are given.
ConsultaPreparada consultaDeUmaLinha() { return ConsultaPreparada(QStringLiteral("SELECT 1 AS x")); }

// The report of a form whose statement ran, to be laid out over rows of the test's own.
zv::rel::Relatorio& semConsulta(TFrmMdRel& t)
{
    t.ADOQryRelDados.query().finish();
    return t.QRMdRel;
}

// Lays a report out over the rows it was given.
std::shared_ptr<zv::rel::ModeloPaginas> comoEsta(zv::rel::Relatorio& r, const char* foto)
{
    auto m = r.monta();
    if (m && m->quantidadePaginas() > 0)
        zv::teste::fotoPagina(*m, 0, QStringLiteral("maiores-%1.png").arg(QString::fromLatin1(foto)));
    return m;
}

// The layout being laid out (its class name).
QString CasoAtual;

struct CasoRelatorio {
    const char* nome;
    std::function<std::shared_ptr<zv::rel::ModeloPaginas>()> monta;
};

class RelatoriosMaiores : public TesteModulo {};

// Lays out every report layout of the program over the largest values of its columns and hands
// each one laid out to `confere`.
void percorreRelatorios(const QSqlDatabase& db, const std::function<void(const zv::rel::ModeloPaginas&)>& confere)
{
    const CasoRelatorio casos[] = {
        {"TfrmRelLogEventos", [&] {
             TfrmRelLogEventos t({}, {}, false);
             return maiores(t.QuickRep1, "TfrmRelLogEventos");
         }},
        {"TFrmRelClienteProdutoConsignados", [&] {
             TFrmRelClienteProdutoConsignados t({}, QStringLiteral("X"));
             return maiores(t.QRMdRel, "TFrmRelClienteProdutoConsignados");
         }},
        {"TFrmRelDetalheConsignado", [&] {
             TFrmRelDetalheConsignado t({}, QStringLiteral("X"), Dia, Dia);
             return maiores(t.QRMdRel, "TFrmRelDetalheConsignado");
         }},
        {"TFormRelCredito", [&] {
             TFormRelCredito t({}, {});
             // The launch column holds a launch number.
             return maiores(t.QRMdRel, "TFormRelCredito", {{QStringLiteral("DsLacnto"), QString(12, QLatin1Char('9'))}});
         }},
        {"TFrmRelCreditoCliente", [&] {
             TFrmRelCreditoCliente t({}, {}, QStringLiteral("X"), QStringLiteral("X"));
             return maiores(t.QuickRep1, "TFrmRelCreditoCliente");
         }},
        {"TfrmRelEntregaPedido", [&] {
             TfrmRelEntregaPedido t(db, {});
             return maiores(t.QRMdRel, "TfrmRelEntregaPedido", {{QStringLiteral("dtDataHora"), QStringLiteral("23:59")}});
         }},
        {"TformRelControleCaixas", [&] {
             TformRelControleCaixas t({}, false);
             return maiores(t.QuickRep1, "TformRelControleCaixas");
         }},
        {"TformRelControleCaixasResumido", [&] {
             TformRelControleCaixasResumido t({});
             return maiores(t.QuickRep1, "TformRelControleCaixasResumido");
         }},
        {"TFrmRelMotivo", [&] {
             TFrmRelMotivo t;
             return maiores(t.QRMdRel, "TFrmRelMotivo");
         }},
        {"TFrmRelImpCheque", [&] {
             TFrmRelImpCheque t({}, {}, false);
             return maiores(t.QRMdRel, "TFrmRelImpCheque");
         }},
        {"TfrmRelExtBanco", [&] {
             TfrmRelExtBanco t({}, {});
             return maiores(t.QRMdRel, "TfrmRelExtBanco");
         }},
        {"TFrmRelCheque", [&] {
             TFrmRelCheque t;
             return maiores(t.QRMdRel, "TFrmRelCheque");
         }},
        {"TFrmRelCheque2", [&] {
             TFrmRelCheque2 t(1.5, QStringLiteral("X"));
             return maiores(t.QRMdRel, "TFrmRelCheque2");
         }},
        {"TFrmRelFechaCaixa", [&] {
             TFrmRelFechaCaixa t(Dia, Dia, QStringLiteral("X"), false, {});
             // The cash difference is an amount.
             return maiores(t.QRMdRel, "TFrmRelFechaCaixa", {{QStringLiteral("DifDin"), 999999999.99}});
         }},
        {"TFrmRelCaixa", [&] {
             zv::caixa::LinhaFolhaCaixa x;
             x.data = Dia;
             x.lancamento = QString(12, QLatin1Char('9'));
             x.descricao = x.caixa = x.nome = x.dsCusto = Nome;
             x.valor = zv::Currency::deTexto(QStringLiteral("999999999,99"));
             x.tipo = QStringLiteral("C");
             TFrmRelCaixa t({}, {x, x}, {}, {});
             return comoEsta(t.QRMdRel, "TFrmRelCaixa");
         }},
        {"TFrmRelMovCaixa", [&] {
             TFrmRelMovCaixa t({}, db);
             return maiores(t.QRMdRel, "TFrmRelMovCaixa");
         }},
        {"TFrmResumoCaixa2", [&] {
             TFrmResumoCaixa2 t(Dia, Dia, {});
             return maiores(t.QRMdRel, "TFrmResumoCaixa2");
         }},
        {"TFrmRelSangria", [&] {
             TFrmRelSangria t({}, Dia, Dia, {});
             return maiores(t.QRMdRel, "TFrmRelSangria");
         }},
        {"TFrmRelResumoCaixa", [&] {
             // Its lines are its operators' sums, read from the cash rows (none here).
             TFrmRelResumoCaixa t({{2147483647, Nome}, {2147483646, Nome}}, Dia, Dia, false, db);
             return comoEsta(t.QRMdRel, "TFrmRelResumoCaixa");
         }},
        {"TFrmRelPisCofins2", [&] {
             zv::fiscal::TFrmRelPisCofins2 t({}, QStringLiteral("X"), false, false, {});
             return maiores(t.QRMdRel, "TFrmRelPisCofins2");
         }},
        {"TFrmRelPisCofins3", [&] {
             zv::fiscal::TFrmRelPisCofins3 t({}, QStringLiteral("X"), QStringLiteral("X"));
             return maiores(t.QRMdRel, "TFrmRelPisCofins3");
         }},
        {"TfrmRelTotalPorCST", [&] {
             zv::fiscal::TfrmRelTotalPorCST t({}, {}, QStringLiteral("X"));
             return maiores(t.QuickRep1, "TfrmRelTotalPorCST");
         }},
        {"TrelCustoVenda", [&] {
             TrelCustoVenda t(4);
             return maiores(t.QRMdRel, "TrelCustoVenda");
         }},
        {"TFormRelEstornoCreditoICMS", [&] {
             TFormRelEstornoCreditoICMS t;
             // The description is the product's name.
             return maiores(t.qrResumo, "TFormRelEstornoCreditoICMS", {{QStringLiteral("Descricao"), textoDe(40)}});
         }},
        {"TFormRelEstornoCreditoICMSDetalhe", [&] {
             TFormRelEstornoCreditoICMS t;
             // Each document line names its launch; the product line the product's name.
             return maiores(t.QRMdRel, "TFormRelEstornoCreditoICMSDetalhe",
                            {{QStringLiteral("Nota"), QString(12, QLatin1Char('9'))}, {QStringLiteral("Descricao"), textoDe(40)}});
         }},
        {"TFormRelFinanceiro", [&] {
             // Its lines are the groups' sums: the largest code, a group name at its length, the
             // largest revenue beside small costs and the other way round.
             QList<zv::fiscal::LinhaCmv> linhas(2);
             for (int i : {0, 1}) {
                 linhas[i].codigo = 2147483647 - i;
                 linhas[i].nome = textoDe(20);
                 linhas[i].receita = zv::Currency::deTexto(i == 0 ? QStringLiteral("999999999,99") : QStringLiteral("1,25"));
                 linhas[i].cmv = linhas[i].tributos = zv::Currency::deTexto(QStringLiteral("1,25"));
             }
             zv::fiscal::calculaParticipacoes(linhas);
             TFormRelFinanceiro t(linhas, QStringLiteral("Grupo"), QStringLiteral("X"), false);
             return comoEsta(t.QuickRep1, "TFormRelFinanceiro");
         }},
        {"TFrmRelChamado", [&] {
             TFrmRelChamado t(db, {});
             return maiores(t.QRMdRel, "TFrmRelChamado");
         }},
        {"TFrmRelConsChamado", [&] {
             TFrmRelConsChamado t(db, {});
             // The status column prints the call's status in words.
             return maiores(t.QRMdRel, "TFrmRelConsChamado", {{QStringLiteral("Status"), QStringLiteral("Cancelado")}});
         }},
        {"TFrmRelChamadoN", [&] {
             TFrmRelChamadoN t(db, {});
             return maiores(t.QRMdRel, "TFrmRelChamadoN", {{QStringLiteral("UltimaVisita"), QDate(2026, 12, 31)}});
         }},
        {"TFrmRelChamadoBramvista", [&] {
             TFrmRelChamadoBramvista t(db, 1);
             return maiores(t.QRMdRel, "TFrmRelChamadoBramvista");
         }},
        {"TFrmRelConsChamadoBramvista", [&] {
             TFrmRelConsChamadoBramvista t(db, {});
             return maiores(t.QRMdRel, "TFrmRelConsChamadoBramvista", {{QStringLiteral("Status"), QStringLiteral("Cancelado")}});
         }},
        {"TFrmrelListaChamadoBramvista", [&] {
             TFrmrelListaChamadoBramvista t(db, {});
             return maiores(t.QRMdRel, "TFrmrelListaChamadoBramvista");
         }},
        {"TfrmComissaoGrupoFormaPagamento", [&] {
             TfrmComissaoGrupoFormaPagamento t;
             return maiores(t.QRMdRel, "TfrmComissaoGrupoFormaPagamento");
         }},
        {"TFormRelSiteticoKeldor", [&] {
             TFormRelSiteticoKeldor t;
             return maiores(t.QuickRep1, "TFormRelSiteticoKeldor");
         }},
        {"TFrmRelComissao", [&] {
             TFrmRelComissao t;
             return maiores(t.QRMdRel, "TFrmRelComissao");
         }},
        {"TFrmRelComissaoGrupoSintetico", [&] {
             TFrmRelComissaoGrupoSintetico t;
             return maiores(t.QRMdRel, "TFrmRelComissaoGrupoSintetico");
         }},
        {"TFrmRelComissaoSintetico", [&] {
             TFrmRelComissaoSintetico t;
             return maiores(t.QRMdRel, "TFrmRelComissaoSintetico");
         }},
        {"TFrmExtratoComissao", [&] {
             TFrmExtratoComissao t;
             return maiores(t.QRMdRel, "TFrmExtratoComissao");
         }},
        {"TfrmRelPercentuaisComissao", [&] {
             TfrmRelPercentuaisComissao t({}, Dia, Dia, 1);
             return maiores(t.QuickRep1, "TfrmRelPercentuaisComissao");
         }},
        {"TrelAlteracaoPreco", [&] {
             zv::precos::RelatorioAlteracaoPreco a;
             a.consulta = consultaDeUmaLinha();
             a.compra = a.varejo = a.atacado = true;
             zv::precos::TrelAlteracaoPreco t(a, QStringLiteral("X"), QStringLiteral("X"));
             return maiores(semConsulta(t), "TrelAlteracaoPreco");
         }},
        {"TFrmRelDescontos", [&] {
             zv::precos::TFrmRelDescontos t(consultaDeUmaLinha(), QStringLiteral("X"));
             // The wholesale promotion is a price.
             return maiores(semConsulta(t), "TFrmRelDescontos", {{QStringLiteral("PromocaoAtacado"), 999999999.99}});
         }},
        {"TfrmRelItensRemarcacao", [&] {
             zv::precos::TfrmRelItensRemarcacao t({});
             return maiores(t.QRMdRel, "TfrmRelItensRemarcacao");
         }},
        {"TfrmRelRemarcacao", [&] {
             zv::precos::TfrmRelRemarcacao t(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("X"), QStringLiteral("X"));
             return maiores(semConsulta(t), "TfrmRelRemarcacao");
         }},
        {"TFormCampoCotPreco", [&] {
             TFormCampoCotPreco t;
             return maiores(t.QuickRep1, "TFormCampoCotPreco");
         }},
        {"TFrmRel_Cotacao", [&] {
             TFrmRel_Cotacao t;
             return maiores(t.QRMdRel, "TFrmRel_Cotacao");
         }},
        {"TFrmRelPedidosCompra", [&] {
             TFrmRelPedidosCompra t;
             return maiores(t.QRMdRel, "TFrmRelPedidosCompra");
         }},
        {"TFrmRelDistLivros", [&] {
             TFrmRelDistLivros t;
             // The ordered and received quantities of a book.
             return maiores(t.QRMdRel, "TFrmRelDistLivros", {{QStringLiteral("Pedido"), 12345678.375}, {QStringLiteral("Recebido"), 12345678.375}});
         }},
        {"TFrmRelPedidoCompra", [&] {
             TFrmRelPedidoCompra t;
             t.QRMdRel.elemento(QStringLiteral("QRLblCaixa"))->visivel = false; // the packing list's box, in the quantity's place
             if (TextosInteiros) { // the delivery address at its 300 characters, five observation lines that wrap
                 t.QRLblEntrega->texto = textoDe(300);
                 t.QRLblObs->texto = QStringList(5, textoDe(130)).join(QLatin1Char('\n'));
             }
             return maiores(t.QRMdRel, "TFrmRelPedidoCompra");
         }},
        {"TFrmRelEntradaAntesDepois", [&] {
             zv::recebimento::TFrmRelEntradaAntesDepois t;
             // The wholesale price before the receipt is a price.
             return maiores(t.QRMdRel, "TFrmRelEntradaAntesDepois", {{QStringLiteral("_vlAtacado"), 999999999.99}});
         }},
        {"TFrmRelEntradaConferencia", [&] {
             zv::recebimento::TFrmRelEntradaConferencia t;
             return maiores(t.QRMdRel, "TFrmRelEntradaConferencia");
         }},
        {"TFrmRelEntCompleto", [&] {
             TFrmRelEntCompleto t;
             return maiores(t.QRMdRel, "TFrmRelEntCompleto");
         }},
        {"TFRMRELICMS2", [&] {
             TFRMRELICMS2 t(false);
             return maiores(t.QRMdRel, "TFRMRELICMS2");
         }},
        {"TfrmRelICMSDetalhado", [&] {
             TfrmRelICMSDetalhado t;
             return maiores(t.QRMdRel, "TfrmRelICMSDetalhado");
         }},
        {"TFrmRelListaReformulacao", [&] {
             TFrmRelListaReformulacao t(Dia, Dia);
             return maiores(t.QRMdRel, "TFrmRelListaReformulacao");
         }},
        {"TFrmRelRecJuros", [&] {
             TFrmRelRecJuros t;
             return maiores(t.QRMdRel, "TFrmRelRecJuros");
         }},
        {"TFrmRel_Recibo", [&] {
             TFrmRel_Recibo t;
             return maiores(t.QrMdRel, "TFrmRel_Recibo");
         }},
        {"TFrmRel_Recibo2", [&] {
             TFrmRel_Recibo2 t;
             return maiores(t.QrMdRel, "TFrmRel_Recibo2");
         }},
        {"TFrmRelMovimentacaoConta", [&] {
             TFrmRelMovimentacaoConta t;
             return maiores(t.QuickRep1, "TFrmRelMovimentacaoConta");
         }},
        {"TFrmRelReceber", [&] {
             TFrmRelReceber t;
             return maiores(t.QRMdRel, "TFrmRelReceber");
         }},
        {"TFrmRelDupliReformula", [&] {
             TFrmRelDupliReformula t;
             return maiores(t.RLReport1, "TFrmRelDupliReformula");
         }},
        {"TFrmRelReformulacao2", [&] {
             TFrmRelReformulacao2 t;
             return maiores(t.RLReport1, "TFrmRelReformulacao2");
         }},
        {"TFrmRelAgendamento", [&] {
             TFrmRelAgendamento t(consultaDeUmaLinha(), Dia, Dia);
             return maiores(semConsulta(t), "TFrmRelAgendamento");
         }},
        {"TFrmRelCliente", [&] {
             TFrmRelCliente t;
             return maiores(t.QRMdRel, "TFrmRelCliente");
         }},
        {"TFrmRelClienteBramvista", [&] {
             TFrmRelClienteBramvista t;
             return maiores(t.QRMdRel, "TFrmRelClienteBramvista");
         }},
        {"TFrmRelCorresp", [&] {
             TFrmRelCorresp t;
             return maiores(t.QRMdRel, "TFrmRelCorresp");
         }},
        {"TFrmRelFuncionario", [&] {
             TFrmRelFuncionario t(consultaDeUmaLinha());
             return maiores(semConsulta(t), "TFrmRelFuncionario");
         }},
        {"TFrmRelCentroCusto", [&] {
             TFrmRelCentroCusto t;
             return maiores(t.QRMdRel, "TFrmRelCentroCusto");
         }},
        {"TFrmRelEstado", [&] {
             TFrmRelEstado t;
             return maiores(t.QRMdRel, "TFrmRelEstado");
         }},
        {"TRelgrupo", [&] {
             TRelgrupo t(1, QStringLiteral("X"));
             return maiores(t.QRMdRel, "TRelgrupo");
         }},
        {"TformRelGrupoCentro", [&] {
             TformRelGrupoCentro t(false);
             return maiores(t.QRMdRel, "TformRelGrupoCentro");
         }},
        {"TFrmRelFornecedor", [&] {
             TFrmRelFornecedor t;
             return maiores(t.QRMdRel, "TFrmRelFornecedor");
         }},
        {"TFrmRelMedico", [&] {
             TFrmRelMedico t({});
             return maiores(t.QRMdRel, "TFrmRelMedico");
         }},
        {"TFrmRelProfissional", [&] {
             TFrmRelProfissional t(consultaDeUmaLinha());
             return maiores(semConsulta(t), "TFrmRelProfissional");
         }},
        {"TFrmRelTelemarketing", [&] {
             TFrmRelTelemarketing t(consultaDeUmaLinha(), {}, Dia, Dia);
             return maiores(semConsulta(t), "TFrmRelTelemarketing");
         }},
        {"TFrmRelTransportadora", [&] {
             TFrmRelTransportadora t;
             return maiores(t.QRMdRel, "TFrmRelTransportadora");
         }},
        {"TFrmRelNcmCest", [&] {
             zv::cadprodutos::TFrmRelNcmCest t;
             return maiores(t.QuickRep1, "TFrmRelNcmCest");
         }},
        {"TFormRelSubGrupo", [&] {
             TFormRelSubGrupo t;
             return maiores(t.QRMdRel, "TFormRelSubGrupo");
         }},
        {"TRelInvCont", [&] {
             TRelInvCont t({}, false, false);
             return maiores(t.QRMdRel, "TRelInvCont");
         }},
        {"TFrmRelInvRep", [&] {
             TFrmRelInvRep t({}, false);
             return maiores(t.QRMdRel, "TFrmRelInvRep");
         }},
        {"TFormRelProdComp", [&] {
             TFormRelProdComp t(QStringLiteral("X"), false, true);
             // The retail and wholesale prices of the product and of its items; the reference is the product's.
             return maiores(t.QuickRep1, "TFormRelProdComp",
                            {{QStringLiteral("P_Varejo"), 999999999.99}, {QStringLiteral("P_Atacado"), 999999999.99},
                             {QStringLiteral("P_Varejo_Item"), 999999999.99}, {QStringLiteral("P_Atacado_Item"), 999999999.99},
                             {QStringLiteral("Qtd_Item"), 12345678.375}, {QStringLiteral("Unidade_Item"), textoDe(6)}});
         }},
        {"TfrmRelProdutos2", [&] {
             // The product search's columns, as the program's start makes them.
             registraTodasAsTelas();
             zv::db::aplicaEsquema(db);
             TfrmRelProdutos2 t({});
             return maiores(t.QRRelProdutos, "TfrmRelProdutos2");
         }},
        {"TFrmRelProduto", [&] {
             zv::cadprodutos::OpcoesImpressao o;
             o.fornecedor = TextosInteiros; // the makers printed in the wide-letter round
             TFrmRelProduto t(o);
             return maiores(t.QRMdRel, "TFrmRelProduto");
         }},
        {"TFrmRelValidade", [&] {
             TFrmRelValidade t({});
             return maiores(t.QRRelValidade, "TFrmRelValidade");
         }},
        {"TFrmRelImpFormula", [&] {
             TFrmRelImpFormula t(1);
             return maiores(t.QRMdRel, "TFrmRelImpFormula");
         }},
        {"TFrmRelCobranca", [&] {
             TFrmRelCobranca t({}, {});
             return maiores(t.QRMdRel, "TFrmRelCobranca");
         }},
        {"TFrmRelDevedores", [&] {
             TFrmRelDevedores t({}, QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("X"));
             return maiores(t.QRMdRel, "TFrmRelDevedores");
         }},
        {"TFormRelDuplicatas", [&] {
             TFormRelDuplicatas t;
             return maiores(t.QuickRep1, "TFormRelDuplicatas");
         }},
        {"TfrmRelExtrato", [&] {
             TfrmRelExtrato t(false);
             return maiores(t.QRMdRel, "TfrmRelExtrato");
         }},
        {"TFrmRelFinanceirMensal", [&] {
             TFrmRelFinanceirMensal t({});
             return maiores(t.QRMdRel, "TFrmRelFinanceirMensal");
         }},
        {"TFrmRelFluxoCaixa", [&] {
             TFrmRelFluxoCaixa t({});
             return maiores(t.QRMdRel, "TFrmRelFluxoCaixa");
         }},
        {"TFrmRelPosFin", [&] {
             TFrmRelPosFin t({}, {});
             return maiores(t.QRMdRel, "TFrmRelPosFin");
         }},
        {"TFrmRelPosCusto", [&] {
             TFrmRelPosCusto t({}, Dia, Dia);
             return maiores(t.QRMdRel, "TFrmRelPosCusto");
         }},
        {"TFrmRelPosicaoFinanceira", [&] {
             TFrmRelPosicaoFinanceira t;
             return maiores(t.QRMdRel, "TFrmRelPosicaoFinanceira");
         }},
        {"TFrmRelRecibos", [&] {
             TFrmRelRecibos t({}, {});
             return maiores(t.QRMdRel, "TFrmRelRecibos");
         }},
        {"TFrmRelABC", [&] {
             TFrmRelABC t;
             // The position is the line's rank among the products sold; the similar mark a "#".
             return maiores(t.QRMdRel, "TFrmRelABC", {{QStringLiteral("Posicao"), 999999}, {QStringLiteral("similar"), QStringLiteral("#")}});
         }},
        {"TFrmRelABC2", [&] {
             TFrmRelABC2 t;
             // The position is the line's rank.
             return maiores(t.QRMdRel, "TFrmRelABC2", {{QStringLiteral("Posicao"), 999999}});
         }},
        {"TFrmrelTop12", [&] {
             TFrmrelTop12 t;
             return maiores(t.QRMdRel, "TFrmrelTop12");
         }},
        {"TFrmRelatLucratividade", [&] {
             TFrmRelatLucratividade t;
             return maiores(t.QRMdRel, "TFrmRelatLucratividade");
         }},
        {"TFrmRelAtivacao", [&] {
             TFrmRelAtivacao t;
             // The reference is the product's.
             return maiores(t.QRMdRel, "TFrmRelAtivacao", {{QStringLiteral("dsReferencia"), textoDe(20)}});
         }},
        {"TRelNaoVendidos", [&] {
             TRelNaoVendidos t;
             return maiores(t.QRMdRel, "TRelNaoVendidos");
         }},
        {"TfrmRelClientesRota", [&] {
             TfrmRelClientesRota t;
             return maiores(t.QuickRep1, "TfrmRelClientesRota");
         }},
        {"TFrmrelNaoCompraram", [&] {
             TFrmrelNaoCompraram t;
             return maiores(t.QRMdRel, "TFrmrelNaoCompraram");
         }},
        {"TfrmRelVendasSimplificad", [&] {
             TfrmRelVendasSimplificad t;
             return maiores(t.QRMdRel, "TfrmRelVendasSimplificad");
         }},
        {"TfrmRelProdutosMaisVendidos", [&] {
             TfrmRelProdutosMaisVendidos t;
             return maiores(t.QuickRep1, "TfrmRelProdutosMaisVendidos");
         }},
        {"TfrmRelResumoDiarioVendas", [&] {
             TfrmRelResumoDiarioVendas t;
             return maiores(t.QuickRep1, "TfrmRelResumoDiarioVendas");
         }},
        {"TFrmRelConsCred", [&] {
             TFrmRelConsCred t;
             // The status is the credit row's one-letter kind.
             return maiores(t.QRMdRel, "TFrmRelConsCred", {{QStringLiteral("Status"), QStringLiteral("C")}});
         }},
        {"TFrmRelRegional", [&] {
             TFrmRelRegional t;
             return maiores(t.QRMdRel, "TFrmRelRegional");
         }},
        {"TFrmRelRotat", [&] {
             TFrmRelRotat t;
             return maiores(t.QRMdRel, "TFrmRelRotat");
         }},
        {"TFrmRelRotatividade", [&] {
             TFrmRelRotatividade t;
             return maiores(t.QRMdRel, "TFrmRelRotatividade");
         }},
        {"TFrmRelVendasPerdidas", [&] {
             TFrmRelVendasPerdidas t;
             return maiores(t.QRMdRel, "TFrmRelVendasPerdidas");
         }},
        {"TRelSaiSint", [&] {
             TRelSaiSint t;
             t.QRExpNCM->visivel = false; // the reference or the NCM, as the screen chooses
             return maiores(t.QRMdRel, "TRelSaiSint");
         }},
        {"TfrmRelSaidaProdutoComposto", [&] {
             TfrmRelSaidaProdutoComposto t;
             return maiores(t.QuickRep1, "TfrmRelSaidaProdutoComposto");
         }},
        {"TFrmRelClienteVendedor", [&] {
             TFrmRelClienteVendedor t;
             // The customer's name, as the person registry holds it.
             return maiores(t.QRMdRel, "TFrmRelClienteVendedor", {{QStringLiteral("nmPessoa"), textoDe(40)}});
         }},
        {"TFrmRelRes_Vl_Venda", [&] {
             TFrmRelRes_Vl_Venda t;
             return maiores(t.QRMdRel, "TFrmRelRes_Vl_Venda");
         }},
        {"TFrmRelSai_Vendedor_Grupo", [&] {
             TFrmRelSai_Vendedor_Grupo t;
             return maiores(t.QRMdRel, "TFrmRelSai_Vendedor_Grupo");
         }},
        {"TFrmRelSai_Vendedor", [&] {
             TFrmRelSai_Vendedor t;
             return maiores(t.QRMdRel, "TFrmRelSai_Vendedor");
         }},
        {"TFrmRelAlunosLivros", [&] {
             TFrmRelAlunosLivros t;
             // The shift is a letter, the payment status "PENDENTE" or "PAGA".
             return maiores(t.QRMdRel, "TFrmRelAlunosLivros",
                            {{QStringLiteral("Turno"), QStringLiteral("M")}, {QStringLiteral("statusPagamento"), QStringLiteral("PENDENTE")}});
         }},
        {"TFrmRelAlunosLivrosCompleto", [&] {
             TFrmRelAlunosLivros t;
             // The grade is the list's grade name, the shift a letter, the payment status and whether
             // the book arrived words of their own.
             return maiores(*t.QrMDRelCompleto, "TFrmRelAlunosLivrosCompleto",
                            {{QStringLiteral("SERIE"), textoDe(50)}, {QStringLiteral("Turno"), QStringLiteral("M")},
                             {QStringLiteral("statusPagamento"), QStringLiteral("PENDENTE")}, {QStringLiteral("ATENDIDO"), QStringLiteral("NAO")}});
         }},
        {"TFrmRelLivrosFaltamChegar", [&] {
             TFrmRelLivrosFaltamChegar t;
             return maiores(t.QRMdRel, "TFrmRelLivrosFaltamChegar");
         }},
        {"TfrmRelOrcamentoLista", [&] {
             TfrmRelOrcamentoLista t;
             return maiores(t.QuickRep1, "TfrmRelOrcamentoLista");
         }},
        {"TfrmRelConsultaPrevenda", [&] {
             zv::vendas::TfrmRelConsultaPrevenda t;
             return maiores(t.QuickRep1, "TfrmRelConsultaPrevenda");
         }},
        {"TFrmRelEntSai", [&] {
             TFrmRelEntSai t;
             return maiores(t.QRMdRel, "TFrmRelEntSai");
         }},
        {"TFrmRelOrcamentoC", [&] {
             TFrmRelOrcamentoC t;
             // Without the supplier and manufacturer lines, as the screen prints by default.
             for (zv::rel::Elemento* e : {t.QRExpr4, t.QRExpr5, t.QRLblFornecedor, t.QRLblFabricante})
                 e->visivel = false;
             if (TextosInteiros) // an observation of six lines
                 t.QRMemo1->texto = QStringList(6, textoDe(100)).join(QLatin1Char('\n'));
             return maiores(t.QRMdRel, "TFrmRelOrcamentoC");
         }},
        {"TFrmRelPedido", [&] {
             zv::vendas::TFrmRelPedido t;
             return maiores(t.QRMdRel, "TFrmRelPedido");
         }},
        {"TFrmRelPreVendaSintetico", [&] {
             zv::vendas::TFrmRelPreVendaSintetico t;
             return maiores(t.QRMdRel, "TFrmRelPreVendaSintetico");
         }},
        {"TFrmrelConPreVenda", [&] {
             zv::vendas::TFrmrelConPreVenda t;
             return maiores(t.QRMdRel, "TFrmrelConPreVenda");
         }},
        {"TFormRelRecebimentoBoleto", [&] {
             TFormRelRecebimentoBoleto t(QStringLiteral("X"));
             return maiores(t.QRMdRel, "TFormRelRecebimentoBoleto");
         }},
        {"TfrmRelConsBoleto", [&] {
             TfrmRelConsBoleto t;
             return maiores(t.QRMdRel, "TfrmRelConsBoleto");
         }},
        {"TfrmRelAgrupBoleto", [&] {
             TfrmRelAgrupBoleto t;
             return maiores(t.QRMdRel, "TfrmRelAgrupBoleto");
         }},
        {"TfrmRelRetorno", [&] {
             TfrmRelRetorno t;
             return maiores(t.QuickRep1, "TfrmRelRetorno");
         }},
        {"TFrmExtProduto", [&] {
             TFrmExtProduto t({}, Dia, Dia);
             // Each side's launch column holds a launch number.
             const QString lancamento(12, QLatin1Char('9'));
             return maiores(t.QRMdRel, "TFrmExtProduto", {{QStringLiteral("LanctoS"), lancamento}, {QStringLiteral("LanctoE"), lancamento}});
         }},
        {"TFrmRel_PosicaoEstoque", [&] {
             TFrmRel_PosicaoEstoque t(nullptr, {}, QStringLiteral("X"));
             return maiores(t.QRMdRel, "TFrmRel_PosicaoEstoque");
         }},
    };
    for (const CasoRelatorio& c : casos) {
        SCOPED_TRACE(c.nome);
        CasoAtual = QString::fromLatin1(c.nome);
        std::shared_ptr<zv::rel::ModeloPaginas> m;
        try {
            m = c.monta();
        } catch (const zv::Erro& e) {
            ADD_FAILURE() << e.mensagem().toStdString() << " " << e.detalhe().toStdString();
            continue;
        }
        ASSERT_TRUE(m && m->quantidadePaginas() > 0);
        confere(*m);
    }
}

TEST_F(RelatoriosMaiores, NenhumNumeroPerdeDigitoETotaisFecham)
{
    percorreRelatorios(db(), [](const zv::rel::ModeloPaginas& m) {
        EXPECT_EQ(zv::rel::problemas(m).join(QLatin1Char('\n')).toStdString(), "");
        // What the painter draws of each text (clipped to its box) crosses no other text.
        EXPECT_EQ(zv::teste::textosSobrepostos(m, true).join(QLatin1Char('\n')).toStdString(), "");
        // Nor runs across a box's line.
        EXPECT_EQ(zv::rel::textosSobreLinhas(m).join(QLatin1Char('\n')).toStdString(), "") << m.titulo.toStdString();
    });
}

// The layouts that still cut or shrink a text held at its column's longest value in wide letters
// (the statement's made-up columns at a name's length too). Each leaves the list when its boxes
// wrap and grow their bands or its columns get the room their longest values take; the test fails
// on a layout of the list that reads whole, so the list only shrinks.
const QSet<QString> AindaCortam = {
};

// Every text column at its whole declared length in wide letters (capitals, W and M, accents),
// beside the largest figures: no text is cut by its box, none shrunk below a readable size, no two
// drawn over one another. Names how many layouts it laid out.
TEST_F(RelatoriosMaiores, NenhumTextoCortadoNemEncolhido)
{
    Nome = NomeLargo;
    TextosInteiros = true;
    int impressos = 0, inteiros = 0;
    percorreRelatorios(db(), [&](const zv::rel::ModeloPaginas& m) {
        ++impressos;
        QStringList achados = zv::rel::problemas(m);
        for (const zv::rel::Corte& c : zv::rel::textosCortados(m))
            if (!c.perdeDigito)
                achados << QStringLiteral("cortado: ") + c.descricao();
        for (const QString& t : zv::rel::textosEncolhidos(m))
            achados << QStringLiteral("encolhido: ") + t;
        for (const QString& t : zv::rel::textosSobreLinhas(m))
            achados << QStringLiteral("sobre linha: ") + t;
        if (!AindaCortam.contains(CasoAtual)) {
            ++inteiros;
            EXPECT_EQ(achados.join(QLatin1Char('\n')).toStdString(), "") << m.titulo.toStdString();
        } else {
            EXPECT_FALSE(achados.isEmpty()) << CasoAtual.toStdString() << " lê inteiro: tire-o de AindaCortam";
        }
    });
    Nome = NomeComum;
    TextosInteiros = false;
    std::cout << "impressos abertos: " << impressos << ", inteiros: " << inteiros << std::endl;
    EXPECT_GT(impressos, 100);
}

// The texts of these layouts that a reader needs whole, each at its column's longest value in wide
// letters (a memo at many lines): an operator's, customer's or professional's name, an address, an
// e-mail, a bank, a batch number, the invoice's description, reference and shelf, a requested
// service, a delivery address, an observation. None is cut by its box nor shrunk below 6 pt.
TEST_F(RelatoriosMaiores, TextosLongosNomeadosSaemInteiros)
{
    const QHash<QString, QStringList> casos = {
        {QStringLiteral("TFrmRelSangria"), {QStringLiteral("QRDBnmPessoa"), QStringLiteral("QRDBdsObs")}},
        {QStringLiteral("TFrmRelCheque2"), {QStringLiteral("QRDBnmPessoa")}},
        {QStringLiteral("TFrmRelCheque"), {QStringLiteral("QRDBBanco")}},
        {QStringLiteral("TFrmRelValidade"), {QStringLiteral("QRDBnmPessoa"), QStringLiteral("QRDBLote")}},
        {QStringLiteral("TFrmRelEntradaConferencia"),
         {QStringLiteral("QRDBTextReferencia"), QStringLiteral("QRDBTextPrateleira"), QStringLiteral("QRDBTextDescricao")}},
        {QStringLiteral("TFrmRelCorresp"), {QStringLiteral("QRDBNome"), QStringLiteral("QRDBEmail")}},
        {QStringLiteral("TFrmRelProfissional"), {QStringLiteral("QRDBNome"), QStringLiteral("QRDBEndereco")}},
        {QStringLiteral("TFrmRelChamado"), {QStringLiteral("QRDBCausa"), QStringLiteral("QRDBSolucao")}},
        {QStringLiteral("TFrmRelChamadoBramvista"), {QStringLiteral("QRMemoCausa")}},
        {QStringLiteral("TFrmRelPedidoCompra"), {QStringLiteral("QRLblEntrega"), QStringLiteral("QRLblObs")}},
        {QStringLiteral("TFrmRelOrcamentoC"), {QStringLiteral("QRMemo1")}},
    };
    Nome = NomeLargo;
    TextosInteiros = true;
    QSet<QString> vistos;
    percorreRelatorios(db(), [&](const zv::rel::ModeloPaginas& m) {
        const QStringList nomes = casos.value(CasoAtual);
        if (nomes.isEmpty())
            return;

        for (const QString& n : nomes) {
            const QStringList impressos = m.textosDe(n);
            EXPECT_FALSE(impressos.isEmpty()) << CasoAtual.toStdString() << " " << n.toStdString();
            if (!impressos.isEmpty())
                vistos << CasoAtual + QLatin1Char('.') + n;
        }
        for (const zv::rel::Corte& c : zv::rel::textosCortados(m))
            EXPECT_FALSE(nomes.contains(c.nome)) << CasoAtual.toStdString() << ": " << c.descricao().toStdString();
        for (const zv::rel::Pagina& p : m.paginas)
            for (const zv::rel::ItemPagina& it : p.itens)
                if (nomes.contains(it.nome))
                    EXPECT_GE(it.fonte.pointSizeF() > 0 ? it.fonte.pointSizeF() : 8.0, zv::rel::FonteLegivel)
                        << CasoAtual.toStdString() << " " << it.nome.toStdString();
    });
    Nome = NomeComum;
    TextosInteiros = false;
    int esperados = 0;
    for (const QStringList& n : casos)
        esperados += n.size();
    EXPECT_EQ(vistos.size(), esperados);
}

// The best-selling products' boxed quantity totals print the three decimals their lines print:
// two lines of 6,252 sold total 12,504, not 12,5.
TEST_F(RelatoriosMaiores, QuantidadesDoResumoComAsCasasDasLinhas)
{
    TfrmRelProdutosMaisVendidos t;
    const auto m = maiores(t.QuickRep1, "TotaisMaisVendidos", {{QStringLiteral("VENDA"), 6.252}, {QStringLiteral("COMPRAS"), 0.0005}});
    ASSERT_TRUE(m);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRTotalVENDA")), QStringList{QStringLiteral("12,504")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRTotalCOMPRAS")), QStringList{QStringLiteral("0,001")});
}

// Exchanged cheques: two cheques of 99,00 cleared 5 days after their date at 1 % a month earn 0,165
// each, printed 0,17; the partial and total interest are the 0,34 of those lines, not 0,33.
TEST_F(RelatoriosMaiores, JurosDosChequesSomamAsLinhasImpressas)
{
    TFrmRelCheque2 t(1.0, QStringLiteral("1,00"));
    const auto m = maiores(t.QRMdRel, "JurosCheques", {{QStringLiteral("dtBomPara"), QDate(2026, 3, 10)},
                                                       {QStringLiteral("dtCompensacao"), QDate(2026, 3, 15)},
                                                       {QStringLiteral("vlCheque"), 99.0}});
    ASSERT_TRUE(m);
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlJuros")), (QStringList{QStringLiteral("0,17"), QStringLiteral("0,17")}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlJurosPArcial")), QStringList{QStringLiteral("0,34")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlJurosTotal")), QStringList{QStringLiteral("0,34")});
}

// The store's CNPJ and every person's document of the reports alphanumeric: each prints whole,
// its letters in their places, never cut to its digits (12.345.013/5\\\-\\ in the header of
// every report of the second base form), and the header of that base form in its mask.
TEST_F(RelatoriosMaiores, CnpjAlfanumericoSaiInteiro)
{
    const QString cnpj = QStringLiteral("12ABC34501DE35");
    if (zv::db::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM Configuracao")).toInt() == 0)
        zv::db::executa(db(), QStringLiteral("INSERT INTO Configuracao (cdConfiguracao) VALUES (1)"));
    zv::db::executa(db(), QStringLiteral("UPDATE Configuracao SET dsCGC = :c"), {{"c", cnpj}});
    EstadoLogin().defineConfiguracao(QStringLiteral("dsCGC"), cnpj);
    DocumentoDosRelatorios = cnpj;
    int cabecalhos = 0;
    percorreRelatorios(db(), [&](const zv::rel::ModeloPaginas& m) {
        for (int p = 0; p < m.quantidadePaginas(); ++p) {
            for (const QString& t : m.textos(p)) {
                static const QRegularExpression pedaco(QStringLiteral("ABC.?345|01DE|12\\.345\\.0"));
                const bool parte = pedaco.match(t).hasMatch();
                if (parte)
                    EXPECT_TRUE(t.contains(QLatin1String("12.ABC.345/01DE-35")) || t.contains(cnpj)) << t.toStdString();
            }
        }
        if (const zv::rel::ItemPagina* c = m.item(0, QStringLiteral("qrCNPJ"))) {
            ++cabecalhos;
            EXPECT_TRUE(c->texto.endsWith(QLatin1String("12.ABC.345/01DE-35"))) << c->texto.toStdString();
        }
    });
    DocumentoDosRelatorios.clear();
    EXPECT_GT(cabecalhos, 0);
}

} // namespace
