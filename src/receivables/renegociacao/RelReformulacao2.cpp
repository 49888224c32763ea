/*
 * Lays out the renegotiation letter and fills it with the instalments of one letter number. The
 * constructor builds the bands and then loads the store's data through FormCreate, so the current
 * connection must be ready before the widget is created. abreCarta supplies the rows and the
 * number, and adicionaLinhas adds free text below the total; both come before Print or Preview.
 * The layout and the data are tied by field names: the detail and total bands find their values
 * through the column names given in abreCarta. Direct printing goes through one replaceable
 * function shared by the whole program.
 */
#include "receivables/renegociacao/RelReformulacao2.h"

#include "frame/data/Conexoes.h"
#include "frame/session/Configuracao.h"
#include "receivables/renegociacao/DAOParcReformuladas.h"
#include "platform/text/CpfCnpj.h"
#include "platform/report/FonteRelatorio.h"

#include <QCoreApplication>
#include <QPrinter>

using namespace zv::rel;

namespace {

// The page's pixel sizes at 96 dpi, in millimetres.
constexpr double MmPorPixel = 25.4 / 96.0;
// 96 pixels make 25.4 mm, so the 68 pixels of the header band come to about 18 mm.
double px(double pixels) { return pixels * MmPorPixel; }

// A font of the report engine (FonteRelatorio.h): Courier New prints in its fixed-pitch one.
QFont fonte(const QString& familia, double pontos, bool negrito = false)
{
    QFont f(familia);
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return zv::rel::fonteImpressa(f);
}

} // namespace

// Returns a reference to a single static function, so a caller can assign another one and redirect
// each later direct print, the duplicates' included. It must not be left empty: calling an empty
// std::function throws.
std::function<void(Relatorio&)>& TFrmRelReformulacao2::impressaoDireta()
{
    static std::function<void(Relatorio&)> impressao = [](Relatorio& rel) {
        // A QPrinter built without a printer name takes the system's default printer, and no
        // dialog is opened here. It is created anew for each print, so a change of default is
        // picked up.
        QPrinter impressora(QPrinter::HighResolution);
        rel.imprime(impressora);
    };
    return impressao;
}

TFrmRelReformulacao2::TFrmRelReformulacao2(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmRelReformulacao2"));
    RLReport1.titulo = QStringLiteral("Carta de reformulação");
    RLReport1.definePapel(Papel::A4);
    // Centres a text area of 718 pixels, about 190 mm, on the 210 mm page, which leaves roughly 10
    // mm on either side. It must precede larguraUtil, from which the header positions are
    // computed.
    RLReport1.margens = QMarginsF((210 - px(718)) / 2, 2, (210 - px(718)) / 2, 3);
    RLReport1.fontePadrao = fonte(QStringLiteral("Arial"), 10);
    const double l = RLReport1.larguraUtil();
    auto nome = [](Elemento& e, const char* n) -> Elemento* {
        e.chamado(QString::fromLatin1(n));
        return &e;
    };

    // The header is a page band, so the store, the page number and the letter number repeat on
    // each page, while the greeting and column titles sit in the title band.
    Banda& cab = RLReport1.banda(TipoBanda::CabecalhoPagina, px(68));
    cab.nome = QStringLiteral("RLBand1");
    QRLblEmpresa = nome(cab.texto(0, 0, l - 60, 5.5, QString()), "QRLblEmpresa");
    QRLblEmpresa->fonte = fonte(QStringLiteral("Courier New"), 12, true);
    RllEndereco = nome(cab.texto(0, 6, l - 60, 4, QString()).tamanhoFonte(8).negrito(), "RllEndereco");
    RLLabel7 = nome(cab.texto(0, 10, l - 60, 4, QString()).tamanhoFonte(8).negrito(), "RLLabel7");
    cab.texto(l - 58, 0, 20, 4, QStringLiteral("Página:")).tamanhoFonte(8).chamado(QStringLiteral("RLLabel2"));
    cab.sistema(l - 38, 0, 38, 4, Sistema::Pagina).tamanhoFonte(8).aDireita().chamado(QStringLiteral("RLSystemInfo1"));
    cab.sistema(l - 58, 4, 58, 4, Sistema::Data).tamanhoFonte(8).aDireita().chamado(QStringLiteral("RLSystemInfo2"));
    cab.texto(l - 58, 9, 30, 7, QString::fromUtf8("Carta n°")).tamanhoFonte(15).chamado(QStringLiteral("RLLabel8"));
    RLLabel9 = nome(cab.texto(l - 28, 9, 28, 7, QString()).tamanhoFonte(15).aDireita(), "RLLabel9");
    RLLblVersao = nome(cab.texto(0, 14, 60, 3.5, QString()).tamanhoFonte(6), "RLLblVersao");
    // The version label is filled in FormCreate but stays hidden; the contact label below starts
    // hidden too, until mostraContato shows it.
    RLLblVersao->visivel = false;
    RLLblContato = nome(cab.texto(60, 14, l - 120, 3.5, QString()).tamanhoFonte(7).centralizado(), "RLLblContato");
    RLLblContato->visivel = false;
    // Drawn 0.3 mm above the lower edge so that the line stays inside the band.
    cab.linha(0, px(68) - 0.3, l, px(68) - 0.3);

    // Column positions of the titles and the detail rows.
    const double xLanc = 0, xDoc = 40, xEmi = 85, xVal = 115, xVenc = 150;
    // Taller than the 75 pixels of the original layout: the two 12-point lines need it above the titles.
    const double alturaTitulo = 27;
    // The second line of text ends at 13.5 + 6 = 19.5 mm and the column titles start at 27 - 5 =
    // 22. At 75 pixels, about 19.8 mm, the titles would start near 14.8 and run into that line.
    Banda& tit = RLReport1.banda(TipoBanda::Titulo, alturaTitulo);
    tit.nome = QStringLiteral("RLBand4");
    QRLabel1 = nome(tit.texto(0, 1, l, 5, QStringLiteral("Titulo")).negrito(), "QRLabel1");
    tit.texto(0, 7.5, l, 6, QStringLiteral("               Estamos enviando-lhe a (s) duplicata (s) abaixo "))
        .tamanhoFonte(12)
        .chamado(QStringLiteral("RLLabel3"));
    tit.texto(0, 13.5, l, 6, QStringLiteral("discriminada (s) referente (s) aos seguinte (s) documento (s):"))
        .tamanhoFonte(12)
        .chamado(QStringLiteral("RLLabel4"));
    tit.texto(xLanc, alturaTitulo - 5, 38, 4.5, QString::fromUtf8("LANÇAMENTO")).negrito().chamado(QStringLiteral("RLLabel5"));
    tit.texto(xDoc, alturaTitulo - 5, 43, 4.5, QStringLiteral("DOCUMENTO")).negrito().chamado(QStringLiteral("RLLabel6"));
    tit.texto(xEmi, alturaTitulo - 5, 28, 4.5, QString::fromUtf8("EMISSÃO")).negrito().chamado(QStringLiteral("RLLabel10"));
    tit.texto(xVal, alturaTitulo - 5, 30, 4.5, QStringLiteral("VALOR")).negrito().aDireita().chamado(QStringLiteral("RLLabel11"));
    // The due date column is hidden in the title and in the detail row alike. To show it, both
    // have to be made visible, or a title would stand without values or the reverse.
    tit.texto(xVenc, alturaTitulo - 5, 30, 4.5, QStringLiteral("VENCIMENTO")).negrito().chamado(QStringLiteral("RLLabel12")).visivel =
        false;

    // The detail fields use the same x positions and widths as the titles, so a column is moved by
    // changing its shared constant. The field names must match the columns defined in abreCarta.
    Banda& det = RLReport1.banda(TipoBanda::Detalhe, px(14));
    det.nome = QStringLiteral("RLBand3");
    det.campo(xLanc, 0, 38, px(14), QStringLiteral("dslancamento")).tamanhoFonte(9).chamado(QStringLiteral("RLDBText1"));
    det.campo(xDoc, 0, 43, px(14), QStringLiteral("dsDocumento")).tamanhoFonte(9).chamado(QStringLiteral("RLDBText2"));
    det.campo(xEmi, 0, 28, px(14), QStringLiteral("dtEmissao"))
        .comMascara(QStringLiteral("dd/mm/yyyy"))
        .tamanhoFonte(9)
        .chamado(QStringLiteral("RLDBText4"));
    det.campo(xVal, 0, 30, px(14), QStringLiteral("vlvalor"))
        .comMascara(QStringLiteral("#,##0.00"))
        .tamanhoFonte(9)
        .aDireita()
        .chamado(QStringLiteral("RLDBText3"));
    det.campo(xVenc, 0, 30, px(14), QStringLiteral("dtvencimento"))
        .comMascara(QStringLiteral("dd/mm/yyyy"))
        .tamanhoFonte(9)
        .chamado(QStringLiteral("RLDBText5"))
        .visivel = false;

    // The running total of the printed rows, in money (exact).
    Banda& tot = RLReport1.banda(TipoBanda::Resumo, 6);
    tot.nome = QStringLiteral("RLBand5");
    tot.texto(xVal - 45, 1, 40, 4.5, QStringLiteral("Total --->")).negrito().aDireita().chamado(QStringLiteral("RLLabel13"));
    // Sums the same vlvalor field that the detail row prints, with the same position, width and
    // mask, so the total lines up under the values.
    Rlltotal = nome(tot.total(xVal, 1, 30, 4.5, Agregado::Soma, QStringLiteral("vlvalor"))
                        .emMoeda()
                        .comMascara(QStringLiteral("#,##0.00"))
                        .negrito()
                        .aDireita(),
                    "Rlltotal");

    Banda& memo = RLReport1.banda(TipoBanda::Resumo, 5);
    memo.nome = QStringLiteral("RLBand2");
    RLMemo1 = nome(memo.texto(0, 0.5, l, 4, QString()).comQuebra(true), "RLMemo1");
    // A fixed-pitch font keeps columns aligned when the added lines are spaced with blanks; the
    // style hint asks for a monospaced substitute if the family is not found.
    RLMemo1->fonte = fonte(QStringLiteral("Courier New"), 9);
    RLMemo1->fonte.setStyleHint(QFont::Monospace);

    // Has to come last, since it writes through the element pointers set above.
    FormCreate();
}

// Reads the store from the current connection, not from the database later passed to abreCarta.
// The data is loaded once, at construction, so a later change in the settings does not reach a
// letter already created.
void TFrmRelReformulacao2::FormCreate()
{
    const auto cfg = ConfiguracaoLoja().atual(ConexaoAtual());
    QRLblEmpresa->texto = cfg->texto(QStringLiteral("nmEmpresa"));
    RllEndereco->texto = cfg->texto(QStringLiteral("dsEndereco"));
    RLLabel7->texto = QStringLiteral("CNPJ: ") + zv::documento::formataCpfCnpj(cfg->texto(QStringLiteral("dsCgc")))
                      + QStringLiteral("  Insc. Est.: ") +
                      cfg->texto(QStringLiteral("dsInscricao"));
    RLLblVersao->texto = QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion();
    RLLblContato->texto = cfg->texto(QStringLiteral("dsMenPromocional"));
}

// Replaces the report's rows with those of the letter, and can be called again for another letter.
// The text gathered by adicionaLinhas is not cleared here.
void TFrmRelReformulacao2::abreCarta(const QSqlDatabase& db, int nrCarta)
{
    Dados d({QStringLiteral("money"), QStringLiteral("nrCarta"), QStringLiteral("dsDocumento"), QStringLiteral("dslancamento"),
             QStringLiteral("cdPessoa"), QStringLiteral("vlvalor"), QStringLiteral("dtvencimento"), QStringLiteral("dtEmissao"),
             QStringLiteral("dtCarta")});
    // The values follow the order of the column list above, so a new column must be added at the
    // same place in both. The amount is stored twice, under money and vlvalor, and it is vlvalor
    // that the bands read.
    for (const auto& p : zv::receber::TDAOParcReformuladas::daCarta(db, nrCarta))
        d.acrescenta({QVariant::fromValue(p.vlValor), p.nrCarta, p.dsDocumento, p.dsLancamento, p.cdPessoa,
                      QVariant::fromValue(p.vlValor), p.dtVencimento, p.dtEmissao, p.dtCarta});
    RLReport1.defineDados(std::move(d));
    // Every row of a letter carries its number: the header shows it as the document number.
    RLLabel9->texto = QStringLiteral("%1").arg(nrCarta, 6, 10, QLatin1Char('0'));
}

// Adds to the text already there instead of replacing it: "A" followed by the lines "B" and "C"
// gives three lines.
void TFrmRelReformulacao2::adicionaLinhas(const QStringList& linhas)
{
    // Splitting an empty text would give one empty entry and so a blank first line; an empty list
    // is used instead.
    QStringList todas = RLMemo1->texto.isEmpty() ? QStringList() : RLMemo1->texto.split(QLatin1Char('\n'));
    todas += linhas;
    RLMemo1->texto = todas.join(QLatin1Char('\n'));
}

// Changes only the visibility; the text was loaded in FormCreate. Call it before printing or
// previewing for it to take effect.
void TFrmRelReformulacao2::mostraContato(bool mostra) { RLLblContato->visivel = mostra; }

bool TFrmRelReformulacao2::Preview() { return RLReport1.visualiza(this); }

void TFrmRelReformulacao2::Print() { impressaoDireta()(RLReport1); }

#include "moc_RelReformulacao2.cpp"
