/*
 * Prints a month's list of people to write to, chosen by birthday or by registration date. The
 * choice screen only holds the options; its print handler creates a new report each time, fills
 * the report's query from consultaCorrespondencia, sets title and columns and opens the preview.
 * The report's layout is fixed in its constructor, and later changes reach its elements by the
 * names given there.
 */
#include "people/correspondencia/Corresp.h"

#include "people/pessoas/ImpressaoPessoa.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MdCadastro.h"
#include "platform/db/Consulta.h"
#include "platform/ui/Guarda.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zv::rel;

namespace {

// A date that is missing or cannot be read prints as blank. The time of day is dropped: 1990-05-03
// 14:20 prints as 03/05/1990.
QString dataImpressa(const Registro& r, const char* coluna)
{
    const QDateTime d = zv::db::momentoDe(r.valor(QString::fromLatin1(coluna)));
    return d.isValid() ? d.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

// Headings and detail fields are placed separately, so a column that moves or changes width has to
// be changed in both bands.
TFrmRelCorresp::TFrmRelCorresp(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelCorresp"));
    setWindowTitle(QStringLiteral("Relatório de correspondências"));
    QRMdRel.titulo = QStringLiteral("Relatório de correspondências");
    QRLblTitulo->texto = QStringLiteral("Relatório de correspondências");
    const double l = QRMdRel.larguraUtil();

    Banda& cabecalho = QRMdRel.banda(TipoBanda::CabecalhoColunas, 7);
    Banda& detalhe = QRMdRel.banda(TipoBanda::Detalhe, 5);
    struct Coluna {
        const char* titulo;
        const char* nome;
        double x, largura;
    };
    // Position and width of each heading, in step with the detail fields below: "Nome" starts at
    // 14 and is 56 wide, so it ends at 70, one unit before "Aniversário" at 71. A width of 0 means
    // the rest of the line.
    static const Coluna colunas[] = {{"Código", "Codigo", 0, 13},        {"Nome", "Nome", 14, 56},
                                     {"Aniversário", "Aniversario", 71, 21}, {"dt Cadastro", "Cadastro", 93, 21},
                                     {"Telefone(s)", "Telefones", 116, 40}, {"e-Mail", "Email", 157, 0}};
    for (const Coluna& c : colunas) {
        // With a usable width of 190, the e-mail heading at 157 would get 33, the same l - 157 its
        // detail field uses.
        const double largura = c.largura > 0 ? c.largura : l - c.x;
        cabecalho.texto(c.x, 1, largura, 5, QString::fromUtf8(c.titulo)).negrito().chamado(QStringLiteral("QRLbl") + QLatin1String(c.nome));
    }
    cabecalho.linha(0, 6.5, l, 6.5);
    detalhe.campo(0, 0, 13, 5, QStringLiteral("cdPessoa")).chamado(QStringLiteral("QRDBCodigo"));
    // The name, the phones and the e-mail (60 characters) wrap whole; the line grows.
    detalhe.campo(14, 0, 56, 5, QStringLiteral("nmPessoa")).comQuebra().chamado(QStringLiteral("QRDBNome"));
    detalhe.calculado(71, 0, 21, 5, [](const Registro& r) { return dataImpressa(r, "dtNascimento"); }).chamado(QStringLiteral("QRDBAniversario"));
    detalhe.calculado(93, 0, 21, 5, [](const Registro& r) { return dataImpressa(r, "dtCadastro"); }).chamado(QStringLiteral("QRDBCadastro"));
    // The list's statement brings no phones, so they are obtained from the person's code, two at
    // most. Two phones are joined by " * "; a single one prints without it.
    detalhe.calculado(116, 0, 40, 5, [](const Registro& r) {
               return zv::cadastros::telefonesImpressos(r.valor(QStringLiteral("cdPessoa")), 2).join(QStringLiteral(" * "));
           })
        .comQuebra()
        .chamado(QStringLiteral("QRExprTelefones"));
    detalhe.campo(157, 0, l - 157, 5, QStringLiteral("dsEmail")).comQuebra().chamado(QStringLiteral("QRDBEmail"));
}

// Finds heading and field by name, so both names must match those given in the constructor:
// "QRLbl" plus "Aniversario", and "QRDBAniversario". Hiding them moves nothing else; the space
// between name and registration date stays empty.
void TFrmRelCorresp::mostraAniversario(bool mostra)
{
    for (const char* nome : {"QRLblAniversario", "QRDBAniversario"})
        if (Elemento* e = QRMdRel.elemento(QString::fromLatin1(nome)))
            e->visivel = mostra;
}

TFrmCorresp::TFrmCorresp(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmCorresp"));
    setWindowTitle(QStringLiteral("Impresão de lista para correspondência"));

    // The order of the options matters: BtnMdImprimirClick takes index 1 as the registration date
    // and anything else as the birthday.
    RgTipo = new TGrupoOpcoes(QStringLiteral("RgTipo"), QStringLiteral("Filtrar por:"),
                              {QStringLiteral("Data de Aniversário"), QStringLiteral("Data de Cadastro")}, this, Qt::Vertical);
    RgTipo->setItemIndex(0);
    QStringList meses;
    // Must stay in calendar order, because the month number is worked out from the position in
    // this list.
    for (const char* m : {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro", "Outubro",
                          "Novembro", "Dezembro"})
        meses << QString::fromUtf8(m);
    RgMes = new TGrupoOpcoes(QStringLiteral("RgMes"), QStringLiteral("Mês de referência"), meses, this, Qt::Vertical, 2);
    RgMes->setItemIndex(0);
    ckbAtivos = new QCheckBox(QStringLiteral("Listar somente os clientes ativos"), this);
    ckbAtivos->setObjectName(QStringLiteral("ckbAtivos"));
    ckbAtivos->setChecked(true);
    BtnMdImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    BtnMdImprimir->setObjectName(QStringLiteral("BtnMdImprimir"));
    BtnMdImprimir->setToolTip(QStringLiteral("Impressão do relatório"));
    BtnMdSair = new QPushButton(QStringLiteral("Sai&r"), this);
    BtnMdSair->setObjectName(QStringLiteral("BtnMdSair"));
    BtnMdSair->setToolTip(QStringLiteral("Fecha este formulário"));

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnMdImprimir);
    botoes->addWidget(BtnMdSair);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(RgTipo);
    raiz->addWidget(RgMes);
    raiz->addWidget(ckbAtivos);
    raiz->addStretch(1);
    raiz->addLayout(botoes);

    auto* ajuda = new QAction(QStringLiteral("Ajuda..."), this);
    ajuda->setObjectName(QStringLiteral("Ajuda1"));
    addAction(ajuda);
    // With this policy Qt builds the right-click menu from the widget's own actions, so adding the
    // action is enough.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(ajuda, &QAction::triggered, this, [] { TFrmMdCadastro::ajudas().executa(97); });
    connect(BtnMdImprimir, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMdImprimirClick(); }));
    connect(BtnMdSair, &QPushButton::clicked, this, [this] { fecha(); });
}

// The report lives on the stack and is destroyed on return, so Preview must be done with it by
// then. Query, titles and columns are all set before that call.
void TFrmCorresp::BtnMdImprimirClick()
{
    const bool porCadastro = RgTipo->ItemIndex() == 1;
    TFrmRelCorresp rel(this);
    // The index counts from 0 and the statement's month from 1: "Março" is index 2 and becomes 3.
    // With nothing selected the index is -1, which max raises to 0, giving January.
    zv::cadastros::consultaCorrespondencia(porCadastro, std::max(0, RgMes->ItemIndex()) + 1, ckbAtivos->isChecked())
        .preparaEm(rel.ADOQryRelDados);
    rel.ADOQryRelDados.executa();
    const QString titulo = porCadastro ? QStringLiteral("Relatório para correspondência - Por data de cadastro")
                                       : QStringLiteral("Relatório para correspondência - Por data de nascimento");
    rel.QRMdRel.titulo = titulo;
    rel.QRLblTitulo->texto = titulo;
    // The statement by registration date has no dtNascimento to print.
    rel.mostraAniversario(!porCadastro);
    rel.Preview();
}

#include "moc_Corresp.cpp"
