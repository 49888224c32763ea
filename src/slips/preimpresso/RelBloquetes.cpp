/*
 * Lays out one filled slip page by merging two position tables, the designed form and the chosen
 * bank's changes to it, and placing each text at the resulting spot. Positions are kept in
 * 96-per-inch pixels and turned into millimetres just before an element is created, while widths
 * are already in millimetres. The field enum is the index shared by the positions, the bank
 * changes and the widths, so its order and theirs must change together. The constructor does all
 * the work, and the report it builds is then reached through the accessor.
 */
#include "slips/preimpresso/RelBloquetes.h"
#include "platform/report/FonteRelatorio.h"

#include <array>

namespace {

// Positions of the designed form in the report's pixels (96 per inch), as top/left.
struct PosBloquete {
    // Minus one means "not given": an entry written {14} sets the top and leaves the left at -1,
    // and {} leaves both, so the designed position survives the merge.
    int topo = -1;
    int esquerda = -1;
};

// Celulas1 and Celulas2 stand for two rows of five cells, not for single fields. QtdCamposBloquete
// must stay last, as it sizes the arrays.
enum CampoBloquete { Local, Vencimento, DataDoc, NumDoc, Quantidade, Valor, ValorDoc, Mens1, Mens2, RefDoc, Celulas1, Celulas2,
             Nome, Endereco, Complemento, Bairro, Cpf, QtdCamposBloquete };

using LeiauteBloquete = std::array<PosBloquete, QtdCamposBloquete>;

// The two cell rows have no left position here, because their columns come from
// colunasCelulasBloquete.
const LeiauteBloquete leiauteDesenhado{{{20, 40}, {14, 532}, {62, 41}, {62, 152}, {88, 368}, {88, 448}, {88, 584}, {138, 64}, {153, 64},
                          {170, 64}, {172, -1}, {192, -1}, {235, 92}, {251, 92}, {267, 92}, {235, 372}, {267, 428}}};

// Per form: what moves from the design (-1 keeps the designed value).
const std::array<LeiauteBloquete, 8> leiautePorBanco{{
    // 0 Brasil
    {{{}, {14}, {62}, {62}, {85, 320}, {85, 436}, {85}, {114}, {132}, {151}, {154}, {175}, {234}, {248}, {260}, {232}, {249}}},
    // 1 Sudameris
    {{{}, {14}, {62}, {62}, {85, 320}, {85, 436}, {85}, {114}, {132}, {151}, {154}, {175}, {234}, {248}, {260}, {232}, {249}}},
    // 2 Itaú
    {{{}, {16}, {67}, {67}, {96, 320}, {96, 436}, {96}, {126}, {140}, {158}, {162}, {184}, {240}, {254}, {270}, {240}, {259}}},
    // 3 Caixa Econômica
    {{{}, {14}, {62}, {62}, {85, 300}, {85, 426}, {85}, {114}, {132}, {151}, {154}, {175}, {234}, {248}, {260}, {232}, {249}}},
    // 4 Bradesco
    {{{}, {11}, {60}, {60}, {82, 300}, {82, 422}, {82}, {132}, {148}, {164}, {164}, {180}, {231}, {245}, {257}, {229}, {246}}},
    // 5 Nordeste / Unibanco
    {{{20, 40}, {20, 522}, {72, 17}, {72}, {94, 311}, {94, 430}, {94, 580}, {145, 30}, {155, 30}, {165, 30}, {165}, {173},
      {239, 30}, {253, 30}, {266, 30}, {239, 270}, {253, 370}}},
    // 6 Banese
    {{{}, {42, 530}, {97, 51}, {97}, {120, 320}, {120, 430}, {120}, {182, 60}, {192, 60}, {202, 60}, {202}, {212}, {268, 60},
      {282, 60}, {295, 200}, {268}, {282, 380}}},
    // 7 HSBC
    {{{}, {14, 636}, {71}, {71}, {94, 368}, {97, 448}, {97}, {133}, {149}, {165}, {165}, {185}, {231}, {243}, {253}, {231},
      {253}}},
}};

// The ten document cells keep their designed columns.
constexpr std::array<int, 5> colunasCelulasBloquete{184, 240, 299, 358, 418};

// 96 pixels make 25.4 mm, so a left position of 532 pixels becomes about 140.8 mm.
double mmDePixels(int px) { return px * 25.4 / 96.0; }

// Width (mm) of each field on the form.
constexpr std::array<double, QtdCamposBloquete> largurasBloquete{110, 36, 30, 40, 15, 26, 28, 150, 150, 32, 14, 14, 120, 120, 80, 100, 50};

} // namespace

// Numbers other than 5, 6 and 7 get 98 mm, including ones that name no form.
double TFrmRelBloquetes::alturaPapel(int banco)
{
    if (banco == 7)
        return 102;
    if (banco == 5 || banco == 6)
        return 101;
    return 98;
}

TFrmRelBloquetes::TFrmRelBloquetes(const TDadosBloquete& d) : m_rel(std::make_unique<zv::rel::Relatorio>())
{
    using zv::rel::TipoBanda;
    zv::rel::Relatorio& r = *m_rel;
    // The number indexes leiautePorBanco below, so one outside 0 to 7 is replaced by form 6 first.
    const int banco = (d.banco >= 0 && d.banco < int(leiautePorBanco.size())) ? d.banco : 6;
    r.titulo = QStringLiteral("Boleto pré-impresso");
    r.definePapel(QSizeF(210, alturaPapel(banco)));
    r.margens = QMarginsF(5, 3, 0, 0);
    r.fontePadrao = zv::rel::fonteRelatorio(8);
    // One row: the form prints once.
    r.defineDados(zv::rel::Dados({QStringLiteral("folha")}, {{1}}));
    // The band gives up the 3 mm of the top margin so that it fits the page: 95 mm on a 98 mm
    // form.
    zv::rel::Banda& b = r.banda(TipoBanda::Detalhe, alturaPapel(banco) - 3);

    LeiauteBloquete pos = leiauteDesenhado;
    // Top and left are replaced independently. For form 0, Vencimento {14} keeps the designed left
    // of 532, while Quantidade {85, 320} replaces both values of {88, 368}.
    for (int c = 0; c < QtdCamposBloquete; ++c) {
        if (leiautePorBanco[banco][c].topo >= 0)
            pos[c].topo = leiautePorBanco[banco][c].topo;
        if (leiautePorBanco[banco][c].esquerda >= 0)
            pos[c].esquerda = leiautePorBanco[banco][c].esquerda;
    }
    // Takes the left before the top, the reverse of the order in the tables. The returned
    // reference lets the caller change the element, as the place of payment does with its
    // visibility.
    const auto campo = [&](CampoBloquete c, const QString& nome, const QString& texto) -> zv::rel::Elemento& {
        return b.texto(mmDePixels(pos[c].esquerda), mmDePixels(pos[c].topo), largurasBloquete[c], 3.5, texto).chamado(nome);
    };

    // Only the Nordeste / Unibanco form has no place of payment printed by the bank.
    campo(Local, QStringLiteral("QRLLocalPgto"), d.localPagamento).visivel = banco == 5;
    campo(Vencimento, QStringLiteral("QRLVencimento"), d.vencimento.toString(QStringLiteral("dd/MM/yyyy")));
    campo(DataDoc, QStringLiteral("QRLDataDoc"), d.dataDocumento.toString(QStringLiteral("dd/MM/yyyy")));
    // A document number and the list of documents exclude each other: with a number the cells and
    // their heading stay blank, without one the number field points to the list with "A baixo".
    const bool comNumero = !d.documento.trimmed().isEmpty();
    campo(NumDoc, QStringLiteral("QRLDoc"), comNumero ? d.documento : QStringLiteral("A baixo"));
    campo(Quantidade, QStringLiteral("QRLQuantidade"), QStringLiteral("1"));
    campo(Valor, QStringLiteral("QRLValor"), d.valor);
    campo(ValorDoc, QStringLiteral("QRLValorDoc"), d.valor);
    campo(Mens1, QStringLiteral("QRLMensagem1"), d.mensagem1);
    campo(Mens2, QStringLiteral("QRLMensagem2"), d.mensagem2);
    campo(RefDoc, QStringLiteral("QRLblDOC"), comNumero ? QString() : QStringLiteral("Ref. Documentos"));
    // All ten cells are created, blank where no document exists. Index 7 falls in the second row,
    // third column (299 pixels), and is named QRLblNf8; documents past the tenth are not printed.
    for (int i = 0; i < 10; ++i) {
        const int linha = i < 5 ? Celulas1 : Celulas2;
        const QString texto = !comNumero && i < d.documentos.size() ? d.documentos.at(i) : QString();
        b.texto(mmDePixels(colunasCelulasBloquete[i % 5]), mmDePixels(pos[linha].topo), largurasBloquete[linha], 3.5, texto)
            .chamado(QStringLiteral("QRLblNf%1").arg(i + 1));
    }
    campo(Nome, QStringLiteral("QRLNome"), d.nome);
    campo(Endereco, QStringLiteral("QRLEndereco"), d.endereco);
    campo(Complemento, QStringLiteral("QRLComplemento"), d.complemento);
    campo(Bairro, QStringLiteral("QRLBairro"), d.bairro);
    campo(Cpf, QStringLiteral("QRLCPF"), d.cpfCnpj);
}
