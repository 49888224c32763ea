/*
 * Prints the conference of the till closings of a period, from a small filter screen to the
 * finished report. The two dates decide which operators the box offers: a change of either runs
 * PreencheCombo, which refills the box and m_operadores in one order. CbxNomeChange turns the text
 * of the box into a code in CbxCod, and BtnMdImprimirClick filters by that code, not by the name.
 * The rows read go to TFrmRelFechaCaixa, whose constructor lays out headings, detail and sums
 * before Preview is called.
 */
#include "cash/resumos/FrmResumoCaixa.h"

#include "frame/data/Conexoes.h"
#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/PecasTela.h"
#include "frame/store/ConsultaPreparada.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zv::rel;
using zv::caixa::TDAOResumoCaixa;

namespace {
// Added after the operators and without a code of its own, so choosing it leaves CbxCod empty.
const QString ItemTodosResumo = QStringLiteral("<<(Todos)>>");
}

TFrmResumoCaixa::TFrmResumoCaixa(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmResumoCaixa"));
    setWindowTitle(QStringLiteral("Resumo do Fechamento do Caixa"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(RotuloTela(QStringLiteral("Relatório de Resumo do Fechamento do Caixa"), this, true));
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    DtInicial = CampoDataTela(this, "DtInicial");
    DtInicial->setToolTip(QStringLiteral("Data do Inicio dos Lançamentos"));
    DtFinal = CampoDataTela(this, "DtFinal");
    DtFinal->setToolTip(QStringLiteral("Data do Término dos Lançamentos"));
    CbxNome = new QComboBox(this);
    CbxNome->setObjectName(QStringLiteral("CbxNome"));
    CbxNome->setEditable(true);
    // Text can be typed, but NoInsert keeps it out of the entries: they must stay in step with
    // m_operadores, whose positions CbxNomeChange uses.
    CbxNome->setInsertPolicy(QComboBox::NoInsert);
    CbxNome->setMinimumWidth(260);
    CbxCod = new QLineEdit(this);
    CbxCod->setObjectName(QStringLiteral("CbxCod"));
    // Filled from the chosen name only; without typing or focus, the code cannot be edited to
    // disagree with the name.
    CbxCod->setReadOnly(true);
    CbxCod->setFocusPolicy(Qt::NoFocus);
    CbxCod->setMaximumWidth(80);
    g->addWidget(RotuloCampo(this, "Label1", QStringLiteral("Data Inicial"), DtInicial), 0, 0);
    g->addWidget(DtInicial, 0, 1, Qt::AlignLeft);
    g->addWidget(RotuloCampo(this, "Label2", QStringLiteral("Data Final"), DtFinal), 0, 2);
    g->addWidget(DtFinal, 0, 3, Qt::AlignLeft);
    g->addWidget(RotuloCampo(this, "Label3", QStringLiteral("Operador"), CbxNome), 1, 0);
    g->addWidget(CbxNome, 1, 1, 1, 3);
    g->addWidget(RotuloCampo(this, "Label4", QStringLiteral("Código"), CbxCod), 1, 4);
    g->addWidget(CbxCod, 1, 5, Qt::AlignLeft);
    g->setColumnStretch(6, 1);
    BtnMdImprimir = BotaoTela(this, "BtnMdImprimir", QStringLiteral("&Imprimir"));
    BtnMdSair = BotaoTela(this, "BtnMdSair", QStringLiteral("Sai&r"));
    raiz->addStretch();
    raiz->addLayout(LinhaBotoes({BtnMdImprimir, BtnMdSair}));

    connect(BtnMdImprimir, &QPushButton::clicked, this, [this] { BtnMdImprimirClick(); });
    connect(BtnMdSair, &QPushButton::clicked, this, [this] { fecha(); });
    cria();
}

// Needs the boxes the constructor builds. The signals are connected only after the first fill, so
// setting both dates to today reads the operators once, not once for each date.
void TFrmResumoCaixa::FormCreate()
{
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    {
        const QSignalBlocker a(DtInicial), b(DtFinal);
        DtInicial->setDate(hoje);
        DtFinal->setDate(hoje);
    }
    PreencheCombo();
    connect(DtInicial, &QDateEdit::dateChanged, this, [this] { PreencheCombo(); });
    connect(DtFinal, &QDateEdit::dateChanged, this, [this] { PreencheCombo(); });
    connect(CbxNome, &QComboBox::currentTextChanged, this, [this] { CbxNomeChange(); });
    // Two operators may share a name: moving from one to the other changes the index but not the
    // text, so currentTextChanged alone would leave the first one's code. When both signals fire,
    // the second run just sets the code again.
    connect(CbxNome, &QComboBox::currentIndexChanged, this, [this] { CbxNomeChange(); });
}

void TFrmResumoCaixa::PreencheCombo()
{
    Lista_Codigos = TDAOResumoCaixa::operadoresDoPeriodo(db(), DtInicial->date(), DtFinal->date());
    // Operators 7 and 12 give "7,12"; with none the text is "0", the same as the field's initial
    // value. The query below takes its codes from Lista_Codigos, not from this text.
    Codigos_Selecionados = Lista_Codigos.isEmpty() ? QStringLiteral("0") : Lista_Codigos.join(QLatin1Char(','));
    m_operadores.clear();
    // Without codes the IN list would be empty, so the query is skipped and the box offers only
    // the entry for all.
    if (!Lista_Codigos.isEmpty()) {
        QList<QVariant> codigos;
        for (const QString& c : Lista_Codigos)
            codigos << c.toInt();
        // People no longer active drop out here, so m_operadores can be shorter than
        // Lista_Codigos. The code breaks ties between equal names, which keeps their order the
        // same at every fill.
        ConsultaPreparada c(QStringLiteral("SELECT F.nmFuncionario, F.cdPessoa FROM Funcionario F JOIN Pessoa P"
                                           " ON P.cdPessoa = F.cdPessoa WHERE P.dsAtivo = 'S' AND F.cdPessoa IN ("));
        const QString marcas = c.lista(QStringLiteral("cod"), codigos);
        c << marcas + QStringLiteral(") ORDER BY zv_ordem(F.nmFuncionario), F.cdPessoa");
        const auto q = c.cria(db());
        q->executa();
        while (q->proxima())
            m_operadores.append({q->valor(0).toString(), q->valor(1).toInt()});
    }
    // Blocked until the method ends. Otherwise clear() would reach CbxNomeChange, which empties
    // CbxCod before the chosen code is read from it below.
    const QSignalBlocker b(CbxNome);
    CbxNome->clear();
    for (const auto& o : m_operadores)
        CbxNome->addItem(o.first, o.second);
    CbxNome->addItem(ItemTodosResumo);
    // The operator chosen stays chosen, name and code, while the new period lists him; otherwise
    // neither the name nor the code is left: the print never filters by an operator it does not show.
    const int escolhido = CbxCod->text().trimmed().isEmpty() ? -1 : CbxNome->findData(CbxCod->text().trimmed().toInt());
    // Also undoes Qt's own choice: the first item added to an empty box becomes current. With -1
    // nothing is current, and as CbxNomeChange does not run here, the text and the code have to be
    // cleared by hand.
    CbxNome->setCurrentIndex(escolhido);
    if (escolhido < 0) {
        CbxNome->setEditText(QString());
        CbxCod->clear();
    }
}

void TFrmResumoCaixa::CbxNomeChange()
{
    // The code follows the text at every change: an emptied box keeps no operator chosen before.
    // Of two operators of one name, the one chosen.
    CbxCod->clear();
    // A position in the box is also a position in m_operadores. The entry for all lies one past
    // the end: with 3 operators it is at 3, fails the test below, and the code stays empty, as it
    // does for a negative index.
    const int i = entradaDoTexto(CbxNome);
    if (i >= 0 && i < m_operadores.size())
        CbxCod->setText(QString::number(m_operadores[i].second));
}

void TFrmResumoCaixa::BtnMdImprimirClick()
{
    const QString codigo = CbxCod->text().trimmed();
    // An empty code becomes 0 in toInt(), so 0 is what conferencia gets when no operator is
    // chosen.
    const auto linhas = TDAOResumoCaixa::conferencia(db(), DtInicial->date(), DtFinal->date(), codigo.toInt());
    // Without an operator of the list every operator's rows print, each under its own name, and the
    // period line says so instead of the text typed.
    const QString operador = codigo.isEmpty() ? ItemTodosResumo : CbxNome->currentText();
    TFrmRelFechaCaixa rel(DtInicial->date(), DtFinal->date(), operador, !codigo.isEmpty(), linhas, this);
    rel.Preview();
}

TFrmRelFechaCaixa::TFrmRelFechaCaixa(const QDate& inicio, const QDate& fim, const QString& operador, bool umOperador,
                                     const QList<TDAOResumoCaixa::Linha>& linhas, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelFechaCaixa"));
    setWindowTitle(QStringLiteral("Relatório de Conferência do Fechamento do Caixa"));
    QRMdRel.titulo = QStringLiteral("Relatório de Conferência do Fechamento do Caixa");
    QRLblTitulo->texto = QRMdRel.titulo;
    QRLblPrograma->texto = QStringLiteral("Vorn - v 1.0 ->");
    QRMdRel.imprimeVazio = true;

    // The values of a row must keep the order of the names given to defineDados, because the bands
    // below refer to the columns by those names.
    QList<QVariantList> dados;
    for (const auto& x : linhas)
        dados.append({x.operador, x.dia, x.dinheiroSistema.paraDouble(), x.chequeSistema.paraDouble(),
                      x.dinheiroRecebido.paraDouble(), x.chequeRecebido.paraDouble(), x.difDinheiro().paraDouble(),
                      x.difCheque().paraDouble()});
    QRMdRel.defineDados(Dados({QStringLiteral("nmPessoa"), QStringLiteral("DtResumo"), QStringLiteral("VlDinCaixa"),
                               QStringLiteral("VlChequeCaixa"), QStringLiteral("VlRecbDin"), QStringLiteral("VlRecbCheque"),
                               QStringLiteral("DifDin"), QStringLiteral("DifCheque")},
                              dados));

    const double l = QRMdRel.larguraUtil();
    const QString dia = QStringLiteral("dd/MM/yyyy");
    // Every amount of the conference prints without the thousands point.
    const QString mascara = QStringLiteral("0.00");
    Banda& cab = QRMdRel.banda(TipoBanda::CabecalhoColunas, 20);
    QRLbPeriodo = &cab.texto(0, 1, l, 5, QStringLiteral("Período : ") + inicio.toString(dia) + QStringLiteral(" a ")
                                             + fim.toString(dia) + QStringLiteral("      Operador: ") + operador)
                       .chamado(QStringLiteral("QRLbPeriodo"));
    // The first 24 of the width are for the date; the rest is split into six equal amount columns.
    // With a usable width of 186, w is 27 and column 3 starts at 24 + 3 * 27 = 105. The detail
    // band uses the same x0 and w, which keeps the figures under their captions.
    const double x0 = 24, w = (l - x0) / 6;
    const char* grupos[] = {"Valores Importados Pelo Sistema", "Valores Entregues pelo Funcionário", "Resultado"};
    const char* colunas[] = {"Dinheiro", "Cheque", "Dinheiro", "Cheque", "Dif.Dinheiro", "Dif.Cheque"};
    // This order drives the detail fields and the sums. colunas and rotulos must follow it, and so
    // must the pairs that grupos and caixas stand over.
    const char* campos[] = {"VlDinCaixa", "VlChequeCaixa", "VlRecbDin", "VlRecbCheque", "DifDin", "DifCheque"};
    // Each group caption covers two columns: group 1 starts at x0 + 2 * w, over the cash and the
    // cheques handed in.
    for (int g = 0; g < 3; ++g)
        cab.texto(x0 + 2 * g * w, 7, 2 * w, 5, QString::fromUtf8(grupos[g])).negrito().tamanhoFonte(7).centralizado();
    cab.texto(0, 13, 20, 5, QStringLiteral("Data")).negrito();
    Elemento& rotuloOperador = cab.texto(0, 7, x0, 5, QStringLiteral("Operador do Caixa")).negrito().tamanhoFonte(7);
    // Goes with the name line of the detail band, which is hidden on the same condition.
    rotuloOperador.visivel = !umOperador;
    for (int c = 0; c < 6; ++c)
        cab.texto(x0 + c * w, 13, w, 5, QString::fromUtf8(colunas[c])).negrito().aDireita();
    cab.linha(0, 19, l, 19);

    // With all operators a row takes two lines: the name at 0, the date and amounts at 5, height
    // 10. With one, the name is hidden and the rest moves up to 0, height 5. The height, y and the
    // name's visibility must change together, or rows would show gaps or print over each other.
    Banda& det = QRMdRel.banda(TipoBanda::Detalhe, umOperador ? 5 : 10);
    det.nome = QStringLiteral("QRBand1");
    const double y = umOperador ? 0 : 5;
    Elemento& nome = det.campo(0, 0, l, 5, QStringLiteral("nmPessoa")).negrito().chamado(QStringLiteral("QRDBnmPessoa"));
    nome.visivel = !umOperador;
    det.campo(0, y, 22, 5, QStringLiteral("DtResumo")).comMascara(QStringLiteral("dd/mm/yyyy"));
    for (int c = 0; c < 6; ++c)
        det.campo(x0 + c * w, y, w, 5, QString::fromLatin1(campos[c]))
            .comMascara(mascara)
            .aDireita()
            .chamado(QStringLiteral("QRDB") + QString::fromLatin1(campos[c]));

    Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, 24);
    resumo.nome = QStringLiteral("QRBand2");
    const double bw = l / 3;
    const char* caixas[] = {"Total Importado Pelo Sistema R$", "Total de Recebimento do Funcionário R$",
                            "Resultados Dinheiro X Cheques R$"};
    const char* rotulos[] = {"Valor Dinheiro:", "Valor Cheque:", "Val. Receb Dinheiro:", "Val. Receb Cheque:", "Dif. Dinheiro:",
                             "Dif. Chque..:"};
    for (int k = 0; k < 3; ++k) {
        const double x = k * bw;
        resumo.retangulo(x + 1, 2, bw - 2, 20);
        resumo.texto(x + 2, 3, bw - 4, 5, QString::fromUtf8(caixas[k])).negrito();
        for (int i = 0; i < 2; ++i) {
            // Box and line give the index shared by rotulos and campos: k = 1 and i = 1 give 3, so
            // "Val. Receb Cheque:" stands beside the sum of VlRecbCheque, at 9 + 6 = 15.
            const int c = 2 * k + i;
            resumo.texto(x + 3, 9 + i * 6, bw * 0.5, 5, QString::fromUtf8(rotulos[c]));
            resumo.total(x + bw * 0.5, 9 + i * 6, bw * 0.5 - 4, 5, Agregado::Soma, QString::fromLatin1(campos[c]))
                .comMascara(mascara)
                .aDireita()
                .chamado(QStringLiteral("QRExpr") + QString::fromLatin1(campos[c]));
        }
    }
}

#include "moc_FrmResumoCaixa.cpp"
