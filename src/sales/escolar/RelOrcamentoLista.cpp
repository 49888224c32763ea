/*
 * Prints a school list as a quote: school and grade in the title band, one line per item, then the
 * item count and the amount. The constructor only places the fields and names their columns;
 * prepara loads the rows of one list and has to come before Preview. registraOrcamentoLista links
 * the two sides by storing a callback in TFrmCadLista, which builds, fills and previews a fresh
 * report on each call.
 */
#include "sales/escolar/RelOrcamentoLista.h"

#include "frame/forms/TelaMdi.h"
#include "platform/text/Utf8.h"
#include "sales/escolar/ConsultasLivros.h"
#include "sales/escolar/FrmCadLista.h"

using namespace zv::rel;
using zv::u8;

TfrmRelOrcamentoLista::TfrmRelOrcamentoLista(QWidget* parent) : TformMDRel3(parent)
{
    setObjectName(QStringLiteral("frmRelOrcamentoLista"));
    setWindowTitle(u8("Orçamento de Lista"));
    const double l = QuickRep1.larguraUtil();
    // The callback receives the field's text and rewrites it at print time, so the label and the
    // CNPJ formatting are added without touching the data.
    qrCNPJ->aoImprimir = [](QString& t, const Registro&) { t = QStringLiteral("CNPJ: ") + qrCNPJPrint(t); };
    QRDBText2->aoImprimir = [](QString& t, const Registro&) { t = QStringLiteral("Tel: ") + t; };
    QRDBText3->aoImprimir = [](QString& t, const Registro&) { t = QStringLiteral("Email: ") + t; };
    QRLabel8->texto = u8("Orçamento");
    QRLabel8->visivel = true;
    // Makes room for the school and grade line, which runs from 37 to 42.
    QRBand1->altura = 44;
    QRBand1->texto(0, 37, 14, 5, QStringLiteral("Escola:")).negrito();
    QrlEscola = &QRBand1->campo(14, 37, 100, 5, QStringLiteral("DsEscola")).chamado(QStringLiteral("QrlEscola"));
    QRBand1->texto(118, 37, 12, 5, u8("Série:")).negrito();
    QrlSerie = &QRBand1->campo(130, 37, l - 130, 5, QStringLiteral("dsSerie")).chamado(QStringLiteral("QrlSerie"));

    // The headings and the detail fields share the same positions and widths, so a change to one
    // band needs the same change in the other.
    QRBandColunas = &QuickRep1.banda(TipoBanda::CabecalhoColunas, 6);
    Banda& c = *QRBandColunas;
    c.nome = QStringLiteral("QRBandColunas");
    c.texto(0, 0.5, 20, 5, u8("Código")).negrito();
    c.texto(22, 0.5, 100, 5, u8("Descrição")).negrito();
    c.texto(124, 0.5, 14, 5, QStringLiteral("Qtd")).negrito().aDireita();
    c.texto(140, 0.5, 22, 5, u8("Preço")).negrito().aDireita();
    c.texto(164, 0.5, l - 164, 5, QStringLiteral("Total")).negrito().aDireita();
    c.linha(0, 5.8, l, 5.8);

    QRBandDetalhe = &QuickRep1.banda(TipoBanda::Detalhe, 5);
    Banda& d = *QRBandDetalhe;
    d.nome = QStringLiteral("QRBandDetalhe");
    d.campo(0, 0, 20, 5, QStringLiteral("CdObjeto"));
    d.campo(22, 0, 100, 5, QStringLiteral("nmProduto"));
    d.campo(124, 0, 14, 5, QStringLiteral("qtd")).aDireita();
    d.campo(140, 0, 22, 5, QStringLiteral("vlPreco")).comMascara(QStringLiteral("#,##0.00")).aDireita();
    d.campo(164, 0, l - 164, 5, QStringLiteral("Total")).comMascara(QStringLiteral("#,##0.00")).aDireita();

    QRBandResumo = &QuickRep1.banda(TipoBanda::Resumo, 8);
    Banda& s = *QRBandResumo;
    s.nome = QStringLiteral("QRBandResumo");
    s.linha(0, 0.5, l, 0.5);
    s.texto(0, 1.5, 22, 5, QStringLiteral("Listados ->")).negrito();
    // Counts over the item code column of the detail rows.
    QrlListados = &s.total(22, 1.5, 20, 5, Agregado::Contagem, QStringLiteral("CdObjeto")).chamado(QStringLiteral("QrlListados"));
    s.texto(140, 1.5, 22, 5, QStringLiteral("Total:")).negrito().aDireita();
    // Adds up the Total column as the query brings it; nothing here multiplies quantity by price.
    QrlTotal = &s.total(164, 1.5, l - 164, 5, Agregado::Soma, QStringLiteral("Total")).comMascara(QStringLiteral("#,##0.00"))
                    .aDireita().negrito().chamado(QStringLiteral("QrlTotal"));
}

void TfrmRelOrcamentoLista::prepara(int cdLista)
{
    QuickRep1.defineDados(zv::vendas::escolar::orcamentoLista(TTelaMdi::db(), cdLista));
    // An empty list still previews: its school and grade come from the list itself.
    QuickRep1.imprimeVazio = true;
}

void zv::vendas::escolar::registraOrcamentoLista()
{
    // The callback captures nothing and gets the screen as its argument, so it stays valid after
    // this function returns. Storing it replaces whatever callback was there.
    TFrmCadLista::impressaoOrcamento() = [](TFrmCadLista& tela) {
        const int lista = tela.listaDoOrcamento();
        // A code of zero or less names no list, so no report is opened.
        if (lista <= 0)
            return;
        // The report is a local object, destroyed once Preview returns, so nothing may keep a
        // pointer to it.
        TfrmRelOrcamentoLista rel(&tela);
        rel.prepara(lista);
        rel.Preview();
    };
}

#include "moc_RelOrcamentoLista.cpp"
