/*
 * Lays out and fills two printed reports on sellers' goals: a list with one coloured line per
 * goal, and a sheet for a single goal. Each constructor draws the bands on its QuickRep1 and keeps
 * pointers to a few elements inside it. Data comes afterwards through defineMetas or defineFolha,
 * which have to run before Preview. The list works out the sales of every goal while loading and
 * picks the colour line by line at print time, while the sheet receives finished texts. Preview
 * does not block, so the report object has to outlive its window.
 */
#include "payables/metas/RelMeta.h"

#include "frame/data/FuncoesBanco.h"
#include "payables/metas/DadosMetas.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"

using namespace zv::rel;

namespace {

// Used by the legend as well as by the printed lines, so a change here keeps the two in step.
const QColor CorAtingida(0, 128, 0);
const QColor CorNaoAtingida(Qt::red);

// Company, program line, title, page and date: the head of both goal reports.
void cabecalhoMeta(Banda& b, Elemento*& empresa, Elemento*& programa, Elemento*& titulo, const QString& textoPrograma,
                   const QString& textoTitulo)
{
    // The elements' addresses go back to the caller while more elements are still being added, so
    // the band must not relocate those it already holds.
    empresa = &b.texto(0, 0, 130, 6, NomeEmpresa()).negrito().tamanhoFonte(11).chamado(QStringLiteral("QRLblEmpresa"));
    programa = &b.texto(0, 7, 50, 5, textoPrograma).chamado(QStringLiteral("QRLblPrograma"));
    programa->cor = QColor(0, 0, 128);
    titulo = &b.texto(50, 7, 90, 6, textoTitulo).negrito().tamanhoFonte(11).centralizado().chamado(QStringLiteral("QRLblTitulo"));
    b.sistema(140, 0, 50, 5, Sistema::Pagina, QStringLiteral("Página: ")).aDireita().chamado(QStringLiteral("QRSysData1"));
    b.sistema(140, 6, 50, 5, Sistema::Data).aDireita().chamado(QStringLiteral("QRSysData2"));
}

} // namespace

TFrmRelMeta::TFrmRelMeta()
{
    QuickRep1.titulo = QStringLiteral("Meta dos Vendedores");
    QuickRep1.definePapel(Papel::A4);
    // A4 is 210 mm wide, so margins of 10 leave 190: the rules end at 190, and the last column, at
    // 173 with a width of 17, ends there too.
    QuickRep1.margens = {10, 10, 10, 10};
    QuickRep1.imprimeVazio = true;

    Banda& cab = QuickRep1.banda(TipoBanda::CabecalhoPagina, 22);
    cabecalhoMeta(cab, QRLblEmpresa, QRLblPrograma, QRLblTitulo, QStringLiteral("Vorn ->"), QStringLiteral("Metas dos Vendedores"));
    // The legend.
    Elemento& verde = cab.retangulo(0, 15, 4, 4);
    verde.fundo = CorAtingida;
    verde.nome = QStringLiteral("QRShapeVerde");
    cab.texto(6, 14.5, 40, 5, QStringLiteral("Metas Atingidas")).chamado(QStringLiteral("QRLabelAtingidas"));
    Elemento& vermelho = cab.retangulo(50, 15, 4, 4);
    vermelho.fundo = CorNaoAtingida;
    vermelho.nome = QStringLiteral("QRShapeVermelho");
    cab.texto(56, 14.5, 50, 5, QStringLiteral("Metas Não Atingidas")).chamado(QStringLiteral("QRLabelNaoAtingidas"));

    Banda& colunas = QuickRep1.banda(TipoBanda::CabecalhoColunas, 7);
    colunas.linha(0, 0.5, 190, 0.5);
    colunas.linha(0, 6.5, 190, 6.5);
    // Position and width of each heading are repeated in the detail fields further down, so a
    // column has to be moved in both places. The flag right-aligns the headings of the three
    // amounts, as their fields are.
    const struct {
        double x, l;
        const char* titulo;
        bool direita;
    } cols[] = {{0, 45, "Funcionário", false}, {46, 40, "Grupo/Fabricante", false}, {87, 20, "Vend. Ant.", true},
                {108, 20, "Vl Meta", true},    {129, 20, "Vl Venda", true},         {153, 18, "Dt Início", false},
                {173, 17, "Dt Fim", false}};
    for (const auto& c : cols) {
        Elemento& e = colunas.texto(c.x, 1, c.l, 5, QString::fromUtf8(c.titulo)).negrito();
        if (c.direita)
            e.aDireita();
    }

    DetailBand1 = &QuickRep1.banda(TipoBanda::Detalhe, 5);
    DetailBand1->nome = QStringLiteral("DetailBand1");
    // A seller's or manufacturer's name runs up to 40 characters: it wraps and the line grows.
    DetailBand1->campo(0, 0, 45, 5, QStringLiteral("nmPessoa")).chamado(QStringLiteral("QRDBText1")).comQuebra();
    DetailBand1->campo(46, 0, 40, 5, QStringLiteral("Item")).chamado(QStringLiteral("QRDBText2")).comQuebra();
    DetailBand1->campo(87, 0, 20, 5, QStringLiteral("vlVenda")).comMascara(QStringLiteral("#,##0.00")).aDireita().chamado(QStringLiteral("QRDBText3"));
    DetailBand1->campo(108, 0, 20, 5, QStringLiteral("vlValor")).comMascara(QStringLiteral("#,##0.00")).aDireita().chamado(QStringLiteral("QRDBText4"));
    DetailBand1->campo(129, 0, 20, 5, QStringLiteral("vlVendaAtual")).comMascara(QStringLiteral("#,##0.00")).aDireita().chamado(QStringLiteral("QRDBText5"));
    DetailBand1->campo(153, 0, 18, 5, QStringLiteral("dtInsercaoMeta")).comMascara(QStringLiteral("dd/mm/yyyy")).chamado(QStringLiteral("QRDBText6"));
    DetailBand1->campo(173, 0, 17, 5, QStringLiteral("dtFinalizacaoMeta")).comMascara(QStringLiteral("dd/mm/yyyy")).chamado(QStringLiteral("QRDBText7"));
    // The callback captures this, so the report must stay at the address where it was constructed.
    // The goals screen creates it on the heap and moves only the owning pointer.
    DetailBand1->antesDeImprimir = [this](Banda& b, const Registro& r) {
        DetailBand1BeforePrint(b, r);
        return true;
    };

    Banda& resumo = QuickRep1.banda(TipoBanda::Resumo, 8);
    resumo.linha(0, 0.5, 190, 0.5);
    resumo.texto(0, 2, 25, 5, QStringLiteral("Listados ->")).negrito();
    resumo.total(26, 2, 20, 5, Agregado::Contagem, QStringLiteral("Cod")).negrito().chamado(QStringLiteral("QRExprListados"));
}

// Copies every row of the query and adds the sales reached in the goal's own period. vendasDaMeta
// is called with the connection once per goal, so loading time grows with the length of the list.
void TFrmRelMeta::defineMetas(const QSqlDatabase& db, const Dados& metas)
{
    QStringList colunas = metas.colunas();
    // Values are matched to columns by position. The new name goes last here, and the sales figure
    // has to be the last value appended to each row below.
    colunas << QStringLiteral("vlVendaAtual");
    Dados dados(colunas);
    for (int i = 0; i < metas.quantidade(); ++i) {
        QVariantList linha;
        for (int c = 0; c < metas.colunas().size(); ++c)
            linha << metas.valor(i, c);
        const QVariant cdGrupo = metas.valor(i, QStringLiteral("cdGrupo"));
        const QVariant cdFabricante = metas.valor(i, QStringLiteral("cdFabricante"));
        const auto tipo = zv::pagar::tipoDaLinha(metas.valor(i, QStringLiteral("Item")).toString(), cdGrupo, cdFabricante);
        // Anything but a manufacturer goal takes the group code. If that is null it is passed on
        // as nullopt and not as 0, so a missing item cannot pass for an item with code 0.
        const QVariant codigoItem = tipo == zv::pagar::TipoMeta::Fabricante ? cdFabricante : cdGrupo;
        // Only the date part counts; a time stored with either end of the period is dropped.
        const zv::pagar::PeriodoMeta periodo{zv::db::momentoDe(metas.valor(i, QStringLiteral("dtInsercaoMeta"))).date(),
                                             zv::db::momentoDe(metas.valor(i, QStringLiteral("dtFinalizacaoMeta"))).date()};
        const zv::Currency vendas =
            zv::pagar::vendasDaMeta(db, metas.valor(i, QStringLiteral("cdFuncionario")).toInt(), tipo,
                                    codigoItem.isNull() ? std::nullopt : std::optional<int>(codigoItem.toInt()), periodo);
        linha << vendas.paraDouble();
        dados.acrescenta(linha);
    }
    QuickRep1.defineDados(dados);
}

// Compares sales with target as Currency values, not as the doubles held in the row, and leaves
// the rule for reaching a goal to metaAtingida.
void TFrmRelMeta::DetailBand1BeforePrint(Banda& banda, const Registro& linha)
{
    const bool atingida = zv::pagar::metaAtingida(zv::Currency::deVariant(linha.valor(QStringLiteral("vlVendaAtual"))),
                                                  zv::Currency::deVariant(linha.valor(QStringLiteral("vlValor"))));
    // The same elements serve line after line, so both outcomes assign a colour. Setting it only
    // for reached goals would leave the next unreached one green.
    for (Elemento& e : banda.elementos)
        e.cor = atingida ? CorAtingida : CorNaoAtingida;
}

bool TFrmRelMeta::Preview(QWidget* pai) { return QuickRep1.visualizaSemBloquear(pai); }

TFormRelMetaGraf::TFormRelMetaGraf()
{
    QuickRep1.titulo = QStringLiteral("Relatório das Metas - Gráficos");
    QuickRep1.definePapel(Papel::A4);
    QuickRep1.margens = {10, 10, 10, 10};

    Banda& titulo = QuickRep1.banda(TipoBanda::Titulo, 16);
    // The shared heading hands back three elements, but this sheet keeps only the company label,
    // so the other two pointers end in locals.
    Elemento* programa = nullptr;
    Elemento* rotulo = nullptr;
    cabecalhoMeta(titulo, QRLblEmpresa, programa, rotulo, QStringLiteral("Vorn - v 1.0 ->"), QStringLiteral("Meta do Vendedor"));

    Banda& detalhe = QuickRep1.banda(TipoBanda::Detalhe, 62);
    detalhe.nome = QStringLiteral("DetailBand1");
    detalhe.linha(0, 0.5, 190, 0.5, 0.4);
    detalhe.linha(0, 61, 190, 61, 0.4);
    // The third entry serves both as the data column and as the field's name. It has to match the
    // column names in defineFolha, or the field finds no value.
    const struct {
        const char* rotulo;
        const char* nomeRotulo;
        const char* coluna;
    } linhas[] = {{"Funcionário:", "QRLblFuncionario", "funcionario"},
                  {"Item:", "QRLblItem", "item"},
                  {"Vendas Anteriores: R$", "QRLblAnteriores", "vendasAnteriores"},
                  {"Valor da Meta....: R$", "QRLblMeta", "valorMeta"},
                  {"Valor das Vendas.: R$", "QRLblVendas", "vendasPeriodo"},
                  {"Data Início......: ", "QRLblInicio", "inicio"},
                  {"Data Fim.........: ", "QRLblFim", "fim"}};
    double y = 3;
    for (const auto& l : linhas) {
        detalhe.texto(5, y, 45, 6, QString::fromUtf8(l.rotulo)).tamanhoFonte(10).chamado(QString::fromLatin1(l.nomeRotulo));
        // The employee's and the item's whole names wrap; the lines below move down.
        detalhe.quebraEmpurrando(
            detalhe.campo(52, y, 135, 6, QString::fromLatin1(l.coluna)).tamanhoFonte(10).negrito().chamado(QString::fromLatin1(l.coluna)));
        y += 7;
    }
    // Finds the caption made in the loop by its name, so renaming that table entry breaks the link
    // defineFolha needs to change its text.
    QRLblItem = detalhe.elemento(QStringLiteral("QRLblItem"));
    QRLblObs = &detalhe.campo(5, y + 1, 180, 6, QStringLiteral("observacao")).tamanhoFonte(10).negrito().chamado(QStringLiteral("LblObs"));
    detalhe.quebraEmpurrando(*QRLblObs); // the whole observation, the closing line below it

    Banda& resumo = QuickRep1.banda(TipoBanda::Resumo, 8);
    resumo.texto(0, 2, 25, 5, QStringLiteral("Listados ->")).negrito();
    // A fixed count, because defineFolha supplies exactly one row.
    resumo.texto(26, 2, 20, 5, QStringLiteral("1")).negrito().chamado(QStringLiteral("QRLblListados"));
}

// The item caption is set on the element itself, while the other texts form a single data row. The
// values have to stand in the same order as the column names. They arrive already formatted, so
// the fields carry no masks.
void TFormRelMetaGraf::defineFolha(const FolhaMeta& f)
{
    QRLblItem->texto = f.rotuloItem;
    QuickRep1.defineDados(Dados({QStringLiteral("funcionario"), QStringLiteral("item"), QStringLiteral("vendasAnteriores"),
                                 QStringLiteral("valorMeta"), QStringLiteral("vendasPeriodo"), QStringLiteral("inicio"),
                                 QStringLiteral("fim"), QStringLiteral("observacao")},
                                {{f.funcionario, f.item, f.vendasAnteriores, f.valorMeta, f.vendasPeriodo, f.inicio, f.fim,
                                  f.observacao}}));
}

bool TFormRelMetaGraf::Preview(QWidget* pai) { return QuickRep1.visualizaSemBloquear(pai, JanelaPrevia::Normal); }
