/*
 * Builds the receipt's whole layout in the constructor, as title, heading, detail and summary
 * bands of a single report, and keeps pointers to the elements whose content changes later.
 * Filling the receipt then means writing to those pointers, directly or through the define
 * methods, while the items arrive as a data set whose field names the detail columns carry. One
 * flag, comAjustes, chooses between two variants of the same page. Preview, printing and text
 * output all read this one report object, so captions and items have to be in place before the
 * first of them is called.
 */
#include "receivables/recibos/ReciboMeiaFolha.h"

#include "frame/data/Conexoes.h"
#include "frame/data/ImpressaoBalcao.h"
#include "frame/session/Configuracao.h"

using namespace zv::rel;

// The paper and margins are set before larguraUtil is read, because everything placed from the
// right edge is computed from l. The addresses of elements are kept while further elements and
// bands are added, so the report must not move them in memory afterwards.
TReciboMeiaFolha::TReciboMeiaFolha(QWidget* parent, bool comAjustes, double margemDireita, const QString& nomeObs)
    : QWidget(parent)
{
    QrMdRel.titulo = QStringLiteral("Recibo");
    QrMdRel.definePapel(QSizeF(210, 140));
    QrMdRel.margens = QMarginsF(7, 7, margemDireita, 6);
    QrMdRel.fontePadrao.setPointSizeF(8);
    const double l = QrMdRel.larguraUtil();
    // Names the element and returns its address, so one expression can create, style, name and
    // store it.
    auto nome = [](Elemento& e, const char* n) -> Elemento* {
        e.chamado(QString::fromLatin1(n));
        return &e;
    };

    Banda& t = QrMdRel.banda(TipoBanda::Titulo, 26);
    t.nome = QStringLiteral("TitleBand1");
    // The picture starts empty and the derived form assigns it later. qrImage points to it in both
    // variants; just its name and the last argument of imagem differ.
    qrImage = nome(t.imagem(0, 0, 30, 22, QImage(), !comAjustes), comAjustes ? "qrImage" : "RLImage1");
    QRLblEmpresa = nome(t.texto(33, 0, l - 85, 7, QStringLiteral("Nome da Empresa")).negrito().tamanhoFonte(12), "QRLblEmpresa");
    QRLblCGC = nome(t.texto(33, 8, l - 85, 5, QString()), "QRLblCGC");
    QRLblEndereco = nome(t.texto(33, 13, l - 85, 5, QString()).comQuebra(false), "QRLblEndereco");
    // With wrapping off the box still gets 9 mm, so it runs from 13 to 22 and ends level with the
    // picture, which is 22 mm high.
    QRLblEndereco->ret.setHeight(9);
    t.texto(l - 50, 0, 50, 8, QStringLiteral("RECIBO")).negrito().tamanhoFonte(16).centralizado().chamado(QStringLiteral("QRLabel1"));
    QRLblNr = nome(t.texto(l - 50, 8.5, 50, 5, QString()).aDireita().negrito(), "QRLblNr");
    QrlReimpressao = nome(t.texto(l - 50, 13.5, 50, 4, QString::fromUtf8("Reimpressão")).aDireita(), "QrlReimpressao");
    // Hidden until the caller makes it visible for a second copy.
    QrlReimpressao->visivel = false;
    t.retangulo(l - 50, 18, 50, 7.5, 0.3);
    // The sign takes the 8 mm from l - 49 to l - 41, exactly where the amount's box begins. In the
    // variant with adjustments no sign is printed here, so the text given to QRLblValor is all
    // that the frame shows.
    if (!comAjustes)
        t.texto(l - 49, 18.5, 8, 6.5, QStringLiteral("R$")).negrito().tamanhoFonte(11).chamado(QStringLiteral("QRLabel2"));
    QRLblValor = nome(t.texto(l - 41, 18.5, 40, 6.5, QString()).aDireita().negrito().tamanhoFonte(12), "QRLblValor");

    // The title continues in two more bands, each with coordinates starting again at its own top.
    // The three take 26 + 11 + 14 = 51 mm before any text grows.
    Banda& ex = QrMdRel.banda(TipoBanda::Titulo, 11);
    ex.nome = QStringLiteral("TitleBand2");
    ex.retangulo(0, 0.5, l, 10, 0.3);
    ex.texto(2, 1, 40, 4, QStringLiteral("Valor por Extenso:")).negrito().chamado(QStringLiteral("QRLabel3"));
    QREExtenso = nome(ex.texto(2, 5, l - 4, 5, QString()).tamanhoFonte(9), "QREExtenso");
    Banda& tx = QrMdRel.banda(TipoBanda::Titulo, 14);
    tx.nome = QStringLiteral("TitleBand3");
    tx.retangulo(0, 1, l, 12, 0.3);
    QRETexto = nome(tx.texto(2, 1.5, l - 4, 11, QString()).tamanhoFonte(9), "QRETexto");
    QREExtenso->quebraLinha = QRETexto->quebraLinha = true;
    // The amount in words of a large amount takes two lines: its box grows on both forms.
    QREExtenso->estica = true;
    QRETexto->estica = comAjustes;

    // Columns (x, width) of the headings and the items.
    struct Coluna {
        const char* titulo;
        const char* campo;
        double x, largura;
        // Null for plain text columns, which then stay left-aligned and unformatted.
        const char* mascara;
    };
    // The amount ends at 84 and the issue date starts at 90: the amount is right-aligned and the
    // date is not, so the gap keeps them apart.
    QList<Coluna> colunas = {{"Lançamento", "dsLancamento", 0, 26, nullptr},
                             {"Documento", "dsDocumento", 27, 30, nullptr},
                             {"Valor", "vlPagamento", 58, 26, "#,##0.00"},
                             {"Emissão", "dtEmissao_Doc", 90, 24, "dd/mm/yyyy"},
                             {"Vencimento", "dtVencimento_Doc", 114, 24, "dd/mm/yyyy"}};
    // The extra columns continue after the due date, which ends at 138; the last of them ends at
    // 170 + 26 = 196.
    if (comAjustes) {
        colunas.append({"Acréscimo", "vlAcrescimo", 142, 26, "#,##0.00"});
        colunas.append({"Desconto", "vlDesconto", 170, 26, "#,##0.00"});
    }
    Banda& cab = QrMdRel.banda(TipoBanda::CabecalhoColunas, 5.5);
    cab.nome = QStringLiteral("ColumnHeader");
    Banda& det = QrMdRel.banda(TipoBanda::Detalhe, 4.5);
    det.nome = QStringLiteral("DetailBand1");
    for (const Coluna& c : colunas) {
        Elemento& h = cab.texto(c.x, 0.5, c.largura, 4.5, QString::fromUtf8(c.titulo)).negrito();
        // Each detail element is bound to a field and also named after it, so the keys of the data
        // set passed to defineItens must match these strings exactly.
        Elemento& d = det.campo(c.x, 0, c.largura, 4.5, QString::fromLatin1(c.campo)).chamado(QString::fromLatin1(c.campo));
        if (c.mascara) {
            d.comMascara(QString::fromLatin1(c.mascara));
            // Amounts and the due date are right-aligned, the issue date is not.
            if (QLatin1String(c.campo) != QLatin1String("dtEmissao_Doc")) {
                d.aDireita();
                h.aDireita();
            }
        }
    }
    cab.linha(0, 5.2, l, 5.2);

    // Vertical positions in this band are fixed by hand: the captions above the observation take
    // 4.5 mm each, and the place, the date and the signature start at 20 or lower.
    Banda& r = QrMdRel.banda(TipoBanda::Resumo, 40);
    r.nome = QStringLiteral("SummaryBand1");
    r.linha(0, 0.3, l, 0.3);
    // The texts given here are placeholders for the caller to replace. Without adjustments this
    // caption is empty and hidden as well, so setting its text alone does not make it print.
    QrlForma = nome(r.texto(0, 0.5, l, 4.5, comAjustes ? QStringLiteral("Forma") : QString()), "QrlForma");
    QrlForma->visivel = comAjustes;
    QrlRestante = nome(r.texto(0, 5, l, 4.5, comAjustes ? QString() : QStringLiteral("Restante")).negrito(), "QrlRestante");
    RlRestanteParcial = nome(r.texto(0, 9.5, l, 4.5, QString()), "RlRestanteParcial");
    // The observation typed for the receipt prints whole: it wraps and pushes down what follows.
    QRLblObs = nome(r.texto(0, 14, l, 4.5, QString()).comQuebra(), "QRLblObs");
    QRLblObs->empurra = true;
    // Replaces the name given two statements above. The variants differ in letter case, so a
    // search by name has to use the spelling of the form at hand.
    QRLblObs->nome = nomeObs;
    // Place and date share a line: the place has 0 to 60 and the date 60 to 95.
    QRLabel13 = nome(r.texto(0, 20, 60, 5, QString()).tamanhoFonte(9), "QRLabel13");
    QRlblData = nome(r.texto(60, 20, 35, 5, QString()).tamanhoFonte(9), "QRlblData");
    r.linha(l - 95, 22.5, l - 5, 22.5);
    QRLblAssinante = nome(r.texto(l - 95, 23, 90, 4.5, QString()).centralizado(), "QRLblAssinante");
    QRLblCGCAssinante = nome(r.texto(l - 95, 27, 90, 4, QString()).centralizado(), "QRLblCGCAssinante");
    QRLblEndAssinante = nome(r.texto(l - 95, 31, 90, 4, QString()).centralizado(), "QRLblEndAssinante");
    QRLblCGCAssinante->visivel = QRLblEndAssinante->visivel = comAjustes;
    RLLabel1 = nome(r.texto(0, 31, 60, 4, QString()), "RLLabel1");
    r.texto(0, 35.5, l, 4.5, QStringLiteral("## DOCUMENTO SEM VALOR FISCAL##")).centralizado().negrito().chamado(QStringLiteral("QRLabel14"));
}

// Replaces all three captions, so an empty argument clears its caption. Nothing is shortened here;
// leLoja has already cut the configuration's long texts.
void TReciboMeiaFolha::defineEmpresa(const QString& nome, const QString& documento, const QString& endereco)
{
    QRLblEmpresa->texto = nome;
    QRLblCGC->texto = documento;
    QRLblEndereco->texto = endereco;
}

void TReciboMeiaFolha::defineAssinante(const QString& nome, const QString& documento, const QString& endereco)
{
    QRLblAssinante->texto = nome;
    QRLblCGCAssinante->texto = documento;
    QRLblEndAssinante->texto = endereco;
}

// Only the height may change after construction: the positions were computed from the 210 mm width
// and are not computed again.
void TReciboMeiaFolha::defineAltura(double mm) { QrMdRel.definePapel(QSizeF(210, mm)); }

// Reads the current configuration row over the current connection. The name is cut to 40
// characters, the registration to 18, the address to 65 and the state to 2, while document and
// city stay whole. The values are matched to the members of Loja by position, so the two orders
// must change together.
TReciboMeiaFolha::Loja TReciboMeiaFolha::leLoja()
{
    const auto cfg = ConfiguracaoLoja().atual(ConexaoAtual());
    return {cfg->texto(QStringLiteral("nmEmpresa")).left(40), cfg->texto(QStringLiteral("dsCgc")),
            cfg->texto(QStringLiteral("dsInscricao")).left(18), cfg->texto(QStringLiteral("dsEndereco")).left(65),
            cfg->texto(QStringLiteral("dsCidade")), cfg->texto(QStringLiteral("dsUf")).left(2)};
}

bool TReciboMeiaFolha::Preview() { return QrMdRel.visualiza(this); }
bool TReciboMeiaFolha::Print() { return QrMdRel.imprime(this); }

QStringList TReciboMeiaFolha::textoMatricial() { return QrMdRel.emTexto(); }

// Sends the same lines that textoMatricial returns, so that method can be used to check what the
// counter printer will receive.
void TReciboMeiaFolha::imprimeMatricial() { ImprimeTextoBalcao(textoMatricial()); }

#include "moc_ReciboMeiaFolha.cpp"
