// The prints laid out outside the report forms — labels, bank slips, the delivery note and the
// loading sheets — over their longest values: every text at its column's declared length in wide
// letters (capitals, W and M, accents), the largest figures. No text is cut by its box or shrunk
// below a readable size, no figure loses a digit, no two texts touch; a form that truly cannot
// grow (a label, a pre-printed slip) keeps its cut in the list below, with its reason.
#include "aftersale/carga/RelCarga.h"
#include "aftersale/creditos/CreditoDevolucao.h"
#include "aftersale/entregas/RelEntrega.h"
#include "platform/core/Erro.h"
#include "platform/db/Esquema.h"
#include "platform/report/Relatorio.h"
#include "platform/report/Verificacao.h"
#include "payables/metas/RelMeta.h"
#include "pricing/etiquetas/RelEtiquetas.h"
#include "receivables/recibos/ReciboBaixa.h"
#include "reports/finance/cobranca/RelCartaCobranca.h"
#include "sales/impressao/ComprovanteSaida.h"
#include "reports/finance/cobranca/RelExtratoParcela.h"
#include "reports/finance/comparativos/RelGrafGrid.h"
#include "sales/relatorios/RelOrcamentos.h"
#include "sales/relatorios/RelPedidos.h"
#include "slips/motor/ImpressaoBoletoMotor.h"
#include "slips/preimpresso/RelBloquetes.h"
#include "slips/proprio/RelBoleto.h"
#include "PreviaRelatorio.h"
#include "SobreposicaoTextos.h"
#include "TesteModulo.h"

#include <QRegularExpression>
#include <QSet>
#include <functional>
#include <iostream>
#include <memory>

namespace {

using zv::rel::ModeloPaginas;
using zv::rel::Relatorio;

const QString Largo = QStringLiteral("WÂNIA MÁRCIA WILMA MÔNICA DE MAGALHÃES WERNECK MEMÓRIAS DO WALDEMAR ÇÃMARA MMWWM");

// A text of `n` characters in wide letters.
QString larga(int n)
{
    QString r;
    while (r.size() < n)
        r += Largo + QLatin1Char(' ');
    return r.left(n).trimmed();
}

// The longest value of a text column, as the definition declares it (the longest of the tables
// that have a column of that name).
QString texto(const char* coluna)
{
    static const QRegularExpression varchar(QStringLiteral("^VARCHAR\\((\\d+)\\)$"), QRegularExpression::CaseInsensitiveOption);
    int n = 0;
    for (const zv::db::Tabela& t : zv::db::Esquema::embutido().tabelas)
        for (const zv::db::Coluna& c : t.colunas)
            if (c.nome.compare(QLatin1String(coluna), Qt::CaseInsensitive) == 0)
                if (const auto m = varchar.match(c.tipo); m.hasMatch())
                    n = std::max(n, m.captured(1).toInt());
    EXPECT_GT(n, 0) << coluna;
    return larga(n);
}

const QDate Dia(2026, 12, 31);
const QString Cnpj = QStringLiteral("99.999.999/9999-99");
const QString Cep = QStringLiteral("99999-999");
const QString Fone = QStringLiteral("(99) 99999-9999");

// The largest value of a column a layout reads: a declared text at its length in wide letters, a
// number at its largest, a date; a column a statement makes up by its name. The first row holds
// the largest amounts beside a quantity of 1,125, the second the largest quantities beside
// amounts of 1,25 (a line's amount is a quantity times a price).
QVariant maior(const QString& coluna, int linha)
{
    const double dinheiro = linha == 0 ? 999999999.99 : 1.25, quantidade = linha == 0 ? 1.125 : 12345678.375;
    static const QRegularExpression varchar(QStringLiteral("^VARCHAR\\((\\d+)\\)$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression numerico(QStringLiteral("^NUMERIC\\((\\d+),(\\d+)\\)$"), QRegularExpression::CaseInsensitiveOption);
    const QString c = coluna.toLower();
    const bool qtd = c.contains(QLatin1String("qtd")) || c.contains(QLatin1String("quant"));
    static const QRegularExpression taxa(QStringLiteral("^nr_?(desconto|juros|multa|icms|ipi|comiss)|perc|aliq|margem"));
    if (taxa.match(c).hasMatch())
        return c.contains(QLatin1String("desconto")) ? 99.99 : 999.99; // a discount takes at most the whole price
    for (const zv::db::Tabela& t : zv::db::Esquema::embutido().tabelas)
        for (const zv::db::Coluna& k : t.colunas) {
            if (k.nome.compare(coluna, Qt::CaseInsensitive) != 0)
                continue;
            if (const auto m = varchar.match(k.tipo); m.hasMatch())
                return larga(m.captured(1).toInt());
            if (const auto m = numerico.match(k.tipo); m.hasMatch())
                return m.captured(2).toInt() == 0 ? QVariant(2147483647) : qtd ? QVariant(quantidade) : QVariant(dinheiro);
            if (k.tipo.startsWith(QLatin1String("DOUBLE")))
                return qtd ? quantidade : dinheiro;
            if (k.tipo == QLatin1String("DATE"))
                return Dia;
            if (k.tipo == QLatin1String("TIMESTAMP"))
                return QDateTime(Dia, QTime(23, 59, 59));
            if (k.tipo.contains(QLatin1String("INT")) || k.tipo == QLatin1String("IDENTITY"))
                return 2147483647;
            return larga(100);
        }
    if (c.startsWith(QLatin1String("dt")) || c.startsWith(QLatin1String("data")))
        return Dia;
    if (c.startsWith(QLatin1String("hr")) || c.contains(QLatin1String("hora")))
        return QStringLiteral("23:59:59");
    if (qtd)
        return quantidade;
    if (c.startsWith(QLatin1String("vl")) || c.contains(QLatin1String("valor")) || c.contains(QLatin1String("total")))
        return dinheiro;
    return larga(40);
}

// The rows a layout reads, two of the largest values of every column it asks for (each found by
// laying it out: the engine names a missing column), handed to `define`; then the layout.
std::shared_ptr<ModeloPaginas> sobreMaiores(const std::function<void(zv::rel::Dados)>& define,
                                            const std::function<std::shared_ptr<ModeloPaginas>()>& monta)
{
    static const QRegularExpression falta(QStringLiteral("O campo \"([^\"]+)\" não existe"));
    QStringList colunas;
    QVariantList linhas[2];
    for (int volta = 0; volta < 200; ++volta) {
        define(zv::rel::Dados(colunas, {linhas[0], linhas[1]}));
        try {
            return monta();
        } catch (const zv::Erro& e) {
            const auto achou = falta.match(e.mensagem());
            if (!achou.hasMatch())
                throw;
            colunas << achou.captured(1);
            for (int i : {0, 1})
                linhas[i] << maior(achou.captured(1), i);
        }
    }
    return nullptr;
}

zv::precos::etiquetas::ProdutoEtiqueta produto()
{
    zv::precos::etiquetas::ProdutoEtiqueta p;
    p.cdProduto = 2147483647;
    p.nmProduto = texto("nmProduto");
    p.cdFabricante = QString(14, QLatin1Char('9'));
    p.vlPreco = 999999.99;
    p.precoPromocao = 999999.99;
    p.dsReferencia = texto("dsReferencia");
    p.dtAlteracao = Dia;
    p.dsPrateleira = texto("dsPrateleira");
    p.cdCodigoDic = QString(14, QLatin1Char('9'));
    p.cdPessoa = QStringLiteral("2147483647");
    return p;
}

zv::precos::etiquetas::PessoaEtiqueta pessoa()
{
    zv::precos::etiquetas::PessoaEtiqueta p;
    p.cdPessoa = 2147483647;
    p.nmPessoa = texto("nmPessoa");
    p.nmLogradouro = texto("nmLogradouro");
    p.nrNumero = QStringLiteral("999999");
    p.dsBairro = texto("dsBairro");
    p.dsComplemento = texto("dsComplemento");
    p.dsCep = Cep;
    p.dsCidade = texto("dsCidade");
    p.dsUF = QStringLiteral("SP");
    p.cpf = Cnpj;
    p.razao = texto("nmRazao");
    p.dtCadastro = Dia;
    return p;
}

zv::precos::etiquetas::LinhaEspecifica especifica()
{
    zv::precos::etiquetas::LinhaEspecifica l;
    l.codigo = QStringLiteral("2147483647");
    l.descricao = texto("nmProduto");
    l.preco = QStringLiteral("999.999,99");
    l.referencia = texto("dsReferencia");
    l.fornecedor = QStringLiteral("2147483647");
    l.folhas = 1;
    return l;
}

zv::posvenda::TCabecalhoRomaneio cabecalhoRomaneio()
{
    zv::posvenda::TCabecalhoRomaneio c;
    c.empresa = texto("nmEmpresa");
    c.enderecoEmpresa = texto("dsEndereco");
    c.cliente = texto("nmPessoa");
    c.uf = QStringLiteral("SP");
    c.endereco = texto("nmLogradouro");
    c.bairro = texto("dsBairro");
    c.cidade = texto("dsCidade");
    c.cep = Cep;
    c.complemento = texto("dsComplemento");
    c.telefone = Fone;
    return c;
}

QList<zv::posvenda::TLinhaRomaneio> linhasRomaneio()
{
    zv::posvenda::TLinhaRomaneio l;
    l.lancamento = QStringLiteral("999999999999999  31/12/2026 23:59");
    l.data = QDateTime(Dia, QTime(23, 59, 59));
    l.cdOperador = 2147483647;
    l.cdProduto = 2147483647;
    l.descricao = texto("nmProduto");
    l.nrQtd = 12345678.375;
    l.refInterna = texto("dsReferencia");
    l.cdFabricante = QString(14, QLatin1Char('9'));
    l.vendedor = texto("nmPessoa");
    l.removido = QStringLiteral("RM");
    return {l, l};
}

QList<zv::posvenda::TLinhaCargaProduto> linhasCargaProduto()
{
    zv::posvenda::TLinhaCargaProduto l;
    l.cidade = texto("dsCidade");
    l.cdProduto = 2147483647;
    l.nmProduto = texto("nmProduto");
    l.dsUnidade = texto("dsUnidade");
    l.dsPrateleira = texto("dsPrateleira");
    l.nrPeso = 1.125; // a unit's weight; the line's is the weight times the quantity
    l.entregar = 12345678.375;
    return {l, l};
}

QList<zv::posvenda::TLinhaCargaCliente> linhasCargaCliente()
{
    zv::posvenda::TLinhaCargaCliente l;
    l.cidade = texto("dsCidade");
    l.dsLancamento = QString(15, QLatin1Char('9'));
    l.tipoRecebimento = texto("dsTipoRecebimento");
    l.cliente = texto("nmPessoa");
    l.cdPessoa = 2147483647;
    l.vencimento = l.emissao = Dia;
    l.valor = zv::Currency::deTexto(QStringLiteral("999999999,99"));
    l.desconto = zv::Currency::deTexto(QStringLiteral("999999999,99"));
    l.nrParcelas = 999;
    l.vendedor = texto("nmPessoa");
    return {l, l};
}

TDadosBloquete bloquete(int banco)
{
    TDadosBloquete d;
    d.banco = banco;
    d.localPagamento = larga(60);
    d.vencimento = d.dataDocumento = Dia;
    d.documento = QString(15, QLatin1Char('9'));
    d.valor = QStringLiteral("999.999.999,99");
    d.mensagem1 = larga(80);
    d.mensagem2 = larga(80);
    d.nome = texto("nmPessoa");
    d.endereco = texto("nmLogradouro") + QStringLiteral(", 999999");
    d.complemento = Cep + QStringLiteral(" SP");
    d.bairro = texto("dsComplemento") + QLatin1Char(' ') + texto("dsBairro") + QLatin1Char(' ')
               + texto("dsCidade");
    d.cpfCnpj = Cnpj;
    return d;
}

zv::boletos::FolhaBoleto folhaBoleto()
{
    zv::boletos::FolhaBoleto f;
    f.boleto.conta.cdBanco = 237;
    f.boleto.conta.nmBanco = larga(40);
    f.boleto.conta.LocalPgt = larga(100);
    f.boleto.conta.Aceite = QStringLiteral("N");
    f.boleto.conta.Carteira = QStringLiteral("09");
    f.boleto.conta.Especie = QStringLiteral("DM");
    f.boleto.conta.cdMoeda = QStringLiteral("9");
    f.boleto.nossoNumero = QString(11, QLatin1Char('9'));
    f.boleto.digito = QStringLiteral("9");
    f.boleto.valor = zv::Currency::deTexto(QStringLiteral("999999999,99"));
    f.boleto.vencimento = Dia;
    f.sacado = {texto("nmPessoa"), texto("nmLogradouro"), texto("dsBairro"),
                texto("dsCidade"), QStringLiteral("SP"), Cep, Cnpj};
    f.dtDocumento = f.dtProcessamento = Dia;
    f.numDocumento = QString(15, QLatin1Char('9'));
    f.instrucoes = QStringList(5, larga(90)).join(QLatin1Char('\n'));
    f.codigoBanco = QStringLiteral("237-2");
    f.agenciaCedente = f.agenciaCedente2 = QStringLiteral("9999-9 / 9999999-9");
    f.cedente = texto("nmEmpresa") + QStringLiteral(",CNPJ:") + Cnpj + QLatin1Char(' ')
                + texto("dsEndereco");
    return f;
}

// The slip engine's component with one title of the longest values, printed in `layout`.
zv::boletos::TComponenteBoleto componenteBoleto(zv::boletos::TLayoutImpressao layout)
{
    using namespace zv::boletos;
    TComponenteBoleto c;
    c.layoutImpressao = layout;
    c.cedente.nome = texto("nmEmpresa");
    c.cedente.cnpjCpf = QStringLiteral("99999999999999");
    c.cedente.agencia = QStringLiteral("9999");
    c.cedente.agenciaDigito = QStringLiteral("9");
    c.cedente.conta = QStringLiteral("9999999999");
    c.cedente.contaDigito = QStringLiteral("9");
    c.cedente.codigoCedente = QStringLiteral("9999999999");
    c.cedente.logradouro = texto("dsEndereco");
    TTituloBoleto t;
    t.Vencimento = t.DataDocumento = t.DataProcessamento = Dia;
    t.NumeroDocumento = QString(15, QLatin1Char('9'));
    t.EspecieDoc = QStringLiteral("DM");
    t.Carteira = QStringLiteral("109");
    t.NossoNumero = QString(17, QLatin1Char('9'));
    t.DigitoNossoNumero = QStringLiteral("9");
    t.ValorDocumento = t.ValorDesconto = zv::Currency::deTexto(QStringLiteral("999999999,99"));
    t.LocalPagamento = larga(60);
    t.Mensagem = larga(100);
    t.Instrucao1 = larga(100);
    t.Sacado = {texto("nmPessoa"), QStringLiteral("99999999999999"), TTipoInscricao::Juridica, texto("nmLogradouro"),
                QStringLiteral("999999"), texto("dsBairro"), texto("dsCidade"), QStringLiteral("SP"), QStringLiteral("99999999")};
    t.CodigoBarras = QString(44, QLatin1Char('9'));
    t.LinhaDigitavel = QStringLiteral("99999.99999 99999.999999 99999.999999 9 99999999999999");
    c.ListadeBoletos = {t, t};
    return c;
}

struct CasoImpresso {
    QString nome;
    std::function<std::shared_ptr<ModeloPaginas>()> monta;
};

// The layout of a print a function makes.
std::function<std::shared_ptr<ModeloPaginas>()> montado(std::function<std::unique_ptr<Relatorio>()> cria)
{
    return [cria] { return cria()->monta(); };
}

std::vector<CasoImpresso> casos(const QSqlDatabase& db)
{
    using namespace zv::precos::etiquetas;
    std::vector<CasoImpresso> c = {
        {QStringLiteral("etiqueta de produto"), montado([] { return folhaProduto(produto()); })},
        {QStringLiteral("etiquetas de endereço"), montado([] { return folhaEnderecos({pessoa(), pessoa(), pessoa()}); })},
        {QStringLiteral("etiqueta de endereço dupla"), montado([] { return folhaEnderecoDuplo(pessoa()); })},
        {QStringLiteral("etiqueta pequena com descrição e preço"), montado([] { return folhaPequena(produto(), true, true); })},
        {QStringLiteral("etiqueta pequena com código"), montado([] { return folhaPequena(produto(), false, true); })},
        {QStringLiteral("etiqueta específica pequena"),
         montado([] { return folhaEspecifica(TipoEspecifica::Pequena, especifica(), larga(60)); })},
        {QStringLiteral("etiqueta específica com preço"),
         montado([] { return folhaEspecifica(TipoEspecifica::Preco, especifica(), larga(60)); })},
        {QStringLiteral("etiqueta específica sem preço"),
         montado([] { return folhaEspecifica(TipoEspecifica::SemPreco, especifica(), larga(60)); })},
        {QStringLiteral("etiqueta específica com referência"),
         montado([] { return folhaEspecifica(TipoEspecifica::Referencia, especifica(), larga(60)); })},
        {QStringLiteral("romaneio de entrega"), montado([] {
             return zv::posvenda::montaRomaneio(cabecalhoRomaneio(), linhasRomaneio(), QStringList(3, larga(100)).join(QLatin1Char('\n')));
         })},
        {QStringLiteral("carga: produtos"),
         montado([] {
             return zv::posvenda::folhaProdutos(linhasCargaProduto(), {QString(15, QLatin1Char('9'))}, QStringLiteral("12.345.678,375"),
                                                QStringList(3, larga(100)).join(QLatin1Char('\n')), true);
         })},
        {QStringLiteral("carga: clientes"), montado([] { return zv::posvenda::folhaClientes(linhasCargaCliente()); })},
        {QStringLiteral("boleto próprio"), montado([] { return zv::boletos::TfrmBoleto::cria(folhaBoleto()); })},
        {QStringLiteral("orçamento em meia folha"), [db] {
             zv::vendas::TfrmRelOrcamentos t(db);
             return sobreMaiores([&](zv::rel::Dados d) { t.defineDados(std::move(d)); }, [&] { return t.monta(); });
         }},
        {QStringLiteral("pedido em folha inteira"), [db] {
             zv::vendas::TfrmRelPedidos t(db);
             return sobreMaiores([&](zv::rel::Dados d) { t.defineDados(std::move(d)); }, [&] { return t.monta(); });
         }},
        {QStringLiteral("carta de cobrança"), [] {
             const TfrmRelCarta::Cliente cliente{texto("nmPessoa"), texto("nmLogradouro"), texto("dsBairro"), texto("dsCidade"),
                                                 QStringLiteral("SP"), texto("nmRazao"), texto("dsComplemento"), Cep, Cnpj,
                                                 QString(20, QLatin1Char('9'))};
             TfrmRelCarta t(texto("nmEmpresa"), texto("dsEndereco"), cliente, QStringList(6, larga(100)));
             return t.QRMdRel.monta();
         }},
        {QStringLiteral("metas dos vendedores"), [] {
             TFrmRelMeta t;
             return sobreMaiores([&](zv::rel::Dados d) { t.QuickRep1.defineDados(std::move(d)); }, [&] { return t.QuickRep1.monta(); });
         }},
        {QStringLiteral("meta do vendedor"), [] {
             TFormRelMetaGraf t;
             t.defineFolha({texto("nmPessoa"), QStringLiteral("Fabricante:"), texto("nmPessoa"), QStringLiteral("999.999.999,99"),
                            QStringLiteral("999.999.999,99"), QStringLiteral("999.999.999,99"), QStringLiteral("31/12/2026"),
                            QStringLiteral("31/12/2026"), QStringList(4, larga(100)).join(QLatin1Char('\n'))});
             return t.QuickRep1.monta();
         }},
        {QStringLiteral("grade de pagamentos"), [] {
             TFrmGrafGrid::Conteudo c;
             const QStringList linha{QStringLiteral("2147483647"), texto("dsCusto"), QStringLiteral("999.999.999,99"),
                                     QStringLiteral("999,99"), QStringLiteral("999,99"), QStringLiteral("999,99")};
             c.linhas = {linha, linha};
             c.totais = {QStringLiteral("9.999.999.999,99"), QStringLiteral("999,99"), QStringLiteral("9.999.999.999,99"),
                         QStringLiteral("9.999.999.999,99")};
             c.empresa = texto("nmEmpresa");
             TFrmGrafGrid t(c);
             return t.QuickRep1.monta();
         }},
        {QStringLiteral("extrato de duplicatas"), [] {
             using zv::relfinanceiro::cobranca::TfrmRelExtratoParcela;
             const TfrmRelExtratoParcela::Cabecalho cab{texto("nmEmpresa"), Cnpj, texto("dsEndereco"), texto("dsCidade"),
                                                        QStringLiteral("31/12/2026"), larga(100), larga(100), texto("nmPessoa")};
             zv::relfinanceiro::LinhaExtrato l;
             l.prevenda = QString(15, QLatin1Char('9'));
             l.documento = QString(15, QLatin1Char('9'));
             l.vencimento = Dia;
             l.valor = l.saldo = l.total = zv::Currency::deTexto(QStringLiteral("999999999,99"));
             TfrmRelExtratoParcela t(cab, {l, l});
             return t.QRMdRel.monta();
         }},
    };
    for (const auto& [layout, nome] : {std::pair{zv::boletos::TLayoutImpressao::lPadrao, "padrão"},
                                       std::pair{zv::boletos::TLayoutImpressao::lCarne, "carnê"},
                                       std::pair{zv::boletos::TLayoutImpressao::lFatura, "fatura"},
                                       std::pair{zv::boletos::TLayoutImpressao::lPadraoEntrega, "padrão com entrega"}})
        c.push_back({QStringLiteral("boleto do motor: ") + QString::fromUtf8(nome),
                     montado([l = layout] { return zv::boletos::relatorioBoletos(componenteBoleto(l)); })});
    for (int banco = 0; banco <= 7; ++banco)
        c.push_back({QStringLiteral("bloqueto pré-impresso %1").arg(banco), [banco] {
                         TFrmRelBloquetes b(bloquete(banco));
                         return b.relatorio().monta();
                     }});
    return c;
}

// The prints of the list that still cut or shrink a text held at its longest value; the test
// fails on one that reads whole, so the list only shrinks. The labels and the banks' pre-printed
// forms are of a fixed size: a name, an address or a company longer than the label's or the
// form's field is cut there.
const QSet<QString> ImpressosAindaCortam = {
    QStringLiteral("etiquetas de endereço"),
    QStringLiteral("etiqueta de endereço dupla"),
    QStringLiteral("etiqueta específica pequena"),
    QStringLiteral("etiqueta específica sem preço"),
    QStringLiteral("etiqueta específica com referência"),
    QStringLiteral("boleto próprio"),
    QStringLiteral("boleto do motor: carnê"),
    QStringLiteral("bloqueto pré-impresso 0"),
    QStringLiteral("bloqueto pré-impresso 1"),
    QStringLiteral("bloqueto pré-impresso 2"),
    QStringLiteral("bloqueto pré-impresso 3"),
    QStringLiteral("bloqueto pré-impresso 4"),
    QStringLiteral("bloqueto pré-impresso 5"),
    QStringLiteral("bloqueto pré-impresso 6"),
    QStringLiteral("bloqueto pré-impresso 7"),
};

class ImpressosMaiores : public TesteModulo {};

TEST_F(ImpressosMaiores, NenhumTextoCortadoNemEncolhido)
{
    int abertos = 0;
    for (const CasoImpresso& c : casos(db())) {
        SCOPED_TRACE(c.nome.toStdString());
        const std::shared_ptr<ModeloPaginas> m = c.monta();
        ASSERT_TRUE(m && m->quantidadePaginas() > 0);
        ++abertos;
        zv::teste::fotoPagina(*m, 0, QStringLiteral("impresso-%1.png").arg(c.nome));
        QStringList achados = zv::rel::problemas(*m);
        for (const zv::rel::Corte& k : zv::rel::textosCortados(*m))
            if (!k.perdeDigito)
                achados << QStringLiteral("cortado: ") + k.descricao();
        for (const QString& t : zv::rel::textosEncolhidos(*m))
            achados << QStringLiteral("encolhido: ") + t;
        // What the painter draws of each text (clipped to its box) crosses no other text.
        for (const QString& t : zv::teste::textosSobrepostos(*m, true))
            achados << QStringLiteral("sobreposto: ") + t;
        // Nor runs across a box's line.
        for (const QString& t : zv::rel::textosSobreLinhas(*m))
            achados << QStringLiteral("sobre linha: ") + t;
        if (ImpressosAindaCortam.contains(c.nome))
            EXPECT_FALSE(achados.isEmpty()) << c.nome.toStdString() << " lê inteiro: tire-o de ImpressosAindaCortam";
        else
            EXPECT_EQ(achados.join(QLatin1Char('\n')).toStdString(), "");
    }
    std::cout << "impressos abertos: " << abertos << std::endl;
}

// The own bank slip's fixed boxes still cut a payer's name longer than they hold, but no two of
// its texts are drawn over one another: the payer's longest address beside the CPF/CNPJ.
TEST_F(ImpressosMaiores, BoletoSemTextosSobrepostos)
{
    const std::shared_ptr<ModeloPaginas> m = zv::boletos::TfrmBoleto::cria(folhaBoleto())->monta();
    ASSERT_TRUE(m && m->quantidadePaginas() > 0);
    QStringList encostados;
    for (const zv::rel::Encosto& e : zv::rel::textosEncostados(*m))
        encostados << e.descricao();
    EXPECT_EQ(encostados.join(QLatin1Char('\n')).toStdString(), "");
}

// The own slip's payment place and payee print whole inside their boxes at their longest values
// (on two lines at 6 pt when one line cannot hold them), none of its texts runs across a box's
// line; a payment place that fits its line prints as before, on one line at 8 pt.
TEST_F(ImpressosMaiores, BoletoLocalECedenteInteirosNasCaixas)
{
    const std::shared_ptr<ModeloPaginas> m = zv::boletos::TfrmBoleto::cria(folhaBoleto())->monta();
    ASSERT_TRUE(m && m->quantidadePaginas() > 0);
    const QStringList campos{QStringLiteral("LocalPagamento"), QStringLiteral("LocalPagamento2"), QStringLiteral("Cedente"),
                             QStringLiteral("Cedente2")};
    QStringList achados = zv::rel::textosSobreLinhas(*m);
    for (const zv::rel::Corte& k : zv::rel::textosCortados(*m))
        if (campos.contains(k.nome))
            achados << QStringLiteral("cortado: ") + k.descricao();
    for (const QString& t : zv::rel::textosEncolhidos(*m))
        if (std::any_of(campos.begin(), campos.end(), [&](const QString& c) { return t.contains(QStringLiteral("(%1,").arg(c)); }))
            achados << QStringLiteral("encolhido: ") + t;
    EXPECT_EQ(achados.join(QLatin1Char('\n')).toStdString(), "");
    for (const QString& c : campos) {
        const zv::rel::ItemPagina* it = m->item(0, c);
        ASSERT_NE(it, nullptr) << c.toStdString();
        EXPECT_GE(it->fonte.pointSizeF(), zv::rel::FonteLegivel) << c.toStdString();
    }

    zv::boletos::FolhaBoleto curta = folhaBoleto();
    curta.boleto.conta.LocalPgt = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    const std::shared_ptr<ModeloPaginas> c = zv::boletos::TfrmBoleto::cria(curta)->monta();
    const zv::rel::ItemPagina* local = c->item(0, QStringLiteral("LocalPagamento"));
    ASSERT_NE(local, nullptr);
    EXPECT_FALSE(local->quebraLinha);
    EXPECT_EQ(local->fonte.pointSizeF(), 8);
}

// The values a narrow-printer slip leaves out: each value's characters (blanks aside) not found in
// order in the slip's text, where the printer wraps a line longer than its 40 columns onto the
// next ones. Empty when every value prints whole.
std::string valoresFaltando(const QStringList& linhas, const QStringList& valores)
{
    const auto compacto = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s+"))); };
    const QString texto = compacto(linhas.join(QString()));
    QStringList r;
    for (const QString& v : valores)
        if (!texto.contains(compacto(v)))
            r << v;
    return r.join(QLatin1Char('\n')).toStdString();
}

// The 40-column slips of the outgoing goods over their longest values: every name, address,
// salesperson, observation and company text prints whole (a line longer than the paper goes on in
// the next lines); only a product's name is cut, to its first 31 characters, as the slip lays it.
TEST_F(ImpressosMaiores, ComprovantesDe40ColunasInteiros)
{
    // Each value told apart from the others by its first letters, at its column's length.
    const auto texto = [](const char* prefixo, const char* coluna) {
        const QString t = ::texto(coluna);
        return (QString::fromLatin1(prefixo) + t).left(t.size());
    };
    using namespace zv::vendas::impressao;
    using namespace zv::posvenda;
    using namespace zv::receber;
    DadosComprovanteSaida d;
    d.nmEmpresa = texto("EMP ", "nmEmpresa");
    d.dsLogradouro = texto("END ", "dsEndereco");
    d.cliente = {texto("CLI ", "nmPessoa"), texto("LOG ", "nmLogradouro"), QStringLiteral("999999"), texto("BAI ", "dsBairro"), texto("CID ", "dsCidade"),
                 QStringLiteral("SP"), texto("OBS ", "dsPreVenda")};
    d.vendedor = texto("VEN ", "nmPessoa");
    d.lancamento = QString(15, QLatin1Char('9'));
    d.momento = QDateTime(Dia, QTime(23, 59, 59));
    ItemComprovante item{QStringLiteral("2147483647"), texto("PRD ", "nmProduto"), 12345678.375, 999999.99, 999999.99};
    d.itens = {item, item};
    d.subTotal = d.total = zv::Currency::deTexto(QStringLiteral("999999999,99"));
    PagamentoComprovante p;
    p.dinheiro = p.cheque = p.cartao = p.credito = zv::Currency::deTexto(QStringLiteral("999999999,99"));
    p.parcelasAbertas = {{999, zv::Currency::deTexto(QStringLiteral("999999999,99")), Dia}};
    d.pagamento = p;
    d.observacao = larga(200);
    const QStringList valores{d.nmEmpresa, d.dsLogradouro, d.cliente.nome, d.cliente.logradouro, d.cliente.bairro,
                              d.cliente.cidade, d.vendedor, item.nmProduto.left(31)};
    const QStringList comObs = valores + QStringList{d.cliente.obsPrevenda};
    EXPECT_EQ(valoresFaltando(TextoComprovanteSaida(d), comObs + QStringList{d.observacao}), "");
    EXPECT_EQ(valoresFaltando(TextoReimpressaoPedido(d, false, {}), comObs), "");
    d.tipo = 7;
    EXPECT_EQ(valoresFaltando(TextoComprovanteDevolucao(d), valores), "");

    // The returned goods' credit slip, on either side.
    TDadosCredito credito;
    credito.numero = QString(8, QLatin1Char('9'));
    credito.emissao = Dia;
    credito.cdVendedor = 2147483647;
    credito.vendedor = texto("VND ", "nmPessoa");
    credito.cdPessoa = 2147483647;
    credito.pessoa = texto("PES ", "nmPessoa") + QStringLiteral(" FIM");
    credito.valor = credito.saldo = zv::Currency::deTexto(QStringLiteral("999999999,99"));
    credito.observacoes = larga(200);
    for (LadoCredito lado : {LadoCredito::Cliente, LadoCredito::Fornecedor})
        EXPECT_EQ(valoresFaltando(TCreditoDevolucao::comprovante(lado, credito, texto("EMP ", "nmEmpresa")),
                                  {credito.vendedor, credito.pessoa, credito.observacoes}),
                  "");

    // The settlement's text receipt.
    DadosReciboBaixa baixa;
    baixa.nmPessoa = texto("BXA ", "nmPessoa") + QStringLiteral(" FIM");
    baixa.nrRecibo = QString(15, QLatin1Char('9'));
    baixa.obsQuitacaoParcial = larga(200);
    baixa.observacao = larga(200) + QStringLiteral(" FIM");
    baixa.dtBaixa = Dia;
    baixa.valorBaixa = baixa.totalListado = baixa.totalSelecao = baixa.valorSelecao = zv::Currency::deTexto(QStringLiteral("999999999,99"));
    const QList<ItemReciboTexto> itens{{QString(15, QLatin1Char('9')), QString(15, QLatin1Char('9')), Dia,
                                        zv::Currency::deTexto(QStringLiteral("999999999,99"))}};
    EXPECT_EQ(valoresFaltando(linhasReciboTexto(baixa, larga(200), QStringLiteral("31/12/2026"), baixa.valorBaixa, itens,
                                                QStringLiteral("ADMIN"), texto("USU ", "nmPessoa") + QStringLiteral(" USU")),
                              {baixa.nmPessoa, texto("USU ", "nmPessoa") + QStringLiteral(" USU")}),
              "");
}

} // namespace
