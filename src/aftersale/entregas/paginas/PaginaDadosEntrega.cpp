// The page "&Dados" of the delivery screen: the current launch's delivery grid.
#include "aftersale/entregas/paginas/PaginaDadosEntrega.h"
#include "platform/db/Transacao.h"
#include "aftersale/entregas/paginas/TelaEntrega.h"

#include "aftersale/entregas/RelEntrega.h"
#include "aftersale/entregas/RelItensEntregues.h"
#include "frame/forms/CampoNumero.h"
#include "frame/data/LogEventos.h"
#include "frame/session/CasasDecimais.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

#include <algorithm>

namespace zv::posvenda {

// Creates the page's controls, stores their pointers in the screen and then lays them out. It has
// to run before liga() and before any method that shows data, since they all go through those
// pointers.
void PaginaDadosEntrega::monta()
{
    auto* ld = new QGridLayout(this);
    auto* cabecalho = new QGridLayout;
    // Creates a header label, names it and places it. It starts without text; mostraCabecalho()
    // writes it.
    const auto rotuloCabecalho = [&](const char* nome, int linha, int coluna) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        cabecalho->addWidget(l, linha, coluna);
        return l;
    };
    tela.LblLancamento = rotuloCabecalho("LblLancamento", 0, 0);
    tela.LblVendedor = rotuloCabecalho("LblVendedor", 0, 1);
    tela.LblCliente = rotuloCabecalho("LblCliente", 1, 0);
    tela.LblEndereco = rotuloCabecalho("LblEndereco", 1, 1);
    cabecalho->setColumnStretch(1, 1);
    tela.EdtCodigo = new QLineEdit(this);
    tela.EdtCodigo->setObjectName(QStringLiteral("EdtCodigo"));
    AplicaFiltro(tela.EdtCodigo, Filtro::SoDigito);
    tela.cbxDescricao = lista(this, "cbxDescricao");
    // The product code travels as the item's data. Choosing a name reads it back to fill
    // EdtCodigo, and mostraProduto() searches by it to select the name of a typed code.
    for (const auto& [codigo, nome] : TDAOEntrega::produtosAtivos(TTelaMdi::db()))
        tela.cbxDescricao->addItem(nome, codigo);
    // A combo box selects its first item as soon as one is added, so the selection is cleared to
    // start with no product.
    tela.cbxDescricao->setCurrentIndex(-1);
    tela.EdtQtd = new QLineEdit(this);
    tela.EdtQtd->setObjectName(QStringLiteral("EdtQtd"));
    ligaNumeroAColuna(tela.EdtQtd, TipoNumero::Quantidade, QStringLiteral("Item_Entrega"), QStringLiteral("NrQtd"));
    tela.LblFalta = new QLabel(this);
    tela.LblFalta->setObjectName(QStringLiteral("LblFalta"));
    tela.BtnEntregarTudo = new QPushButton(QStringLiteral("Entregar Tudo"), this);
    tela.BtnEntregarTudo->setObjectName(QStringLiteral("BtnEntregarTudo"));
    tela.BtnSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    tela.BtnSalvar->setObjectName(QStringLiteral("BtnSalvar"));
    tela.BtnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    tela.BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    tela.BtnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    tela.BtnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    tela.SpeedButton1 = new QPushButton(QStringLiteral("&Visualizar"), this);
    tela.SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    tela.BtnSairDados = new QPushButton(QStringLiteral("Sai&r"), this);
    tela.BtnSairDados->setObjectName(QStringLiteral("BtnSairDados"));
    tela.BtSalvarData = new QPushButton(QStringLiteral("Salvar Data"), this);
    tela.BtSalvarData->setObjectName(QStringLiteral("BtSalvarData"));
    tela.btExcluir = new QPushButton(QStringLiteral("Remover"), this);
    tela.btExcluir->setObjectName(QStringLiteral("btExcluir"));
    tela.btExcluir->setToolTip(
        QStringLiteral("Remove este item da entrega. Exemplo: Ocorre quando o cliente devolve a mercadoria antes de receber."));
    // The column positions matter elsewhere: dataEditada() accepts edits in column 0 only, and
    // botoesLinha() shows its buttons for columns 0 and 5.
    tela.StringGrid1 = grade(this, "StringGrid1", {QStringLiteral("Data Entrega"), QStringLiteral("Operador"), QStringLiteral("Código"),
                                               QStringLiteral("Descrição"), QStringLiteral("Qtd Entregue"), QStringLiteral("Status")});
    ld->addLayout(cabecalho, 0, 0, 1, 7);
    ld->addWidget(new QLabel(QStringLiteral("Código"), this), 1, 0);
    ld->addWidget(tela.EdtCodigo, 2, 0);
    auto* rotuloQtd = new QLabel(QStringLiteral("Quantidade"), this);
    rotuloQtd->setBuddy(tela.EdtQtd);
    ld->addWidget(rotuloQtd, 1, 1);
    ld->addWidget(tela.EdtQtd, 2, 1);
    ld->addWidget(new QLabel(QStringLiteral("F. Entregar"), this), 1, 2);
    ld->addWidget(tela.LblFalta, 2, 2);
    ld->addWidget(new QLabel(QStringLiteral("Descrição"), this), 1, 3);
    ld->addWidget(tela.cbxDescricao, 2, 3, 1, 3);
    ld->addWidget(tela.StringGrid1, 3, 0, 1, 7);
    // Only the date of a line is typed into; double click reverses or deletes a line.
    tela.StringGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    // Single cells are selected rather than rows, in keeping with the row buttons, which depend on
    // the current column.
    tela.StringGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    ld->addWidget(tela.BtnEntregarTudo, 4, 0);
    ld->addWidget(tela.BtnSalvar, 4, 1);
    ld->addWidget(tela.BtnCancelar, 4, 2);
    ld->addWidget(tela.BtnImprimir, 4, 3);
    ld->addWidget(tela.BtSalvarData, 4, 4);
    ld->addWidget(tela.btExcluir, 4, 5);
    ld->addWidget(tela.SpeedButton1, 5, 3);
    ld->addWidget(tela.BtnSairDados, 5, 5);
    ld->setColumnStretch(6, 1);
}

// Connects the controls made by monta() to their handlers. Leaving the code field looks the
// product up, and leaving the quantity field adds the line, so no separate button is needed to add
// one.
void PaginaDadosEntrega::liga()
{
    connect(tela.SpeedButton1, &QPushButton::clicked, this, zv::guardado(&tela, [this] { SpeedButton1Click(); }));
    connect(tela.BtnSairDados, &QPushButton::clicked, this, [this] { tela.fecha(); });
    // activated comes only from a choice by the user, so the selection made in mostraProduto()
    // does not come back here. The code is put into EdtCodigo with the focus, so that a product
    // picked by name goes on like one typed by code.
    connect(tela.cbxDescricao, &QComboBox::activated, this, [this](int i) {
        tela.EdtCodigo->setText(QString::number(tela.cbxDescricao->itemData(i).toInt()));
        tela.EdtCodigo->setFocus();
    });
    connect(tela.StringGrid1, &QTableWidget::currentCellChanged, this, [this] { botoesLinha(); });
    // cellChanged is also raised when code sets an item, which is why mostraGrade() blocks the
    // grid's signals while it fills it.
    connect(tela.StringGrid1, &QTableWidget::cellChanged, this, zv::guardado(&tela, [this](int l, int c) { dataEditada(l, c); }));
    connect(tela.StringGrid1, &QTableWidget::cellDoubleClicked, this,
            zv::guardado(&tela, [this](int linha, int) { StringGrid1DblClick(linha); }));
    connect(tela.BtSalvarData, &QPushButton::clicked, this, zv::guardado(&tela, [this] { BtSalvarDataClick(); }));
    connect(tela.btExcluir, &QPushButton::clicked, this, zv::guardado(&tela, [this] { btExcluirClick(); }));
    // editingFinished comes with Enter and with the loss of focus, so EdtQtdExit() has to tolerate
    // being called with nothing to add.
    connect(tela.EdtQtd, &QLineEdit::editingFinished, this, zv::guardado(&tela, [this] { EdtQtdExit(); }));
    connect(tela.EdtCodigo, &QLineEdit::editingFinished, this, zv::guardado(&tela, [this] { EdtCodigoExit(); }));
    connect(tela.BtnEntregarTudo, &QPushButton::clicked, this, zv::guardado(&tela, [this] { EntregaTodos(); }));
    connect(tela.BtnSalvar, &QPushButton::clicked, this, zv::guardado(&tela, [this] { SalvaEntrega(true); }));
    connect(tela.BtnImprimir, &QPushButton::clicked, this, zv::guardado(&tela, [this] { ImprimeRomaneioLancamento(); }));
    connect(tela.BtnCancelar, &QPushButton::clicked, this, zv::guardado(&tela, [this] { BtnCancelarClick(); }));
}

// Empties the model and the views that show it. The header is cleared only if the screen's current
// launch is already empty, because mostraCabecalho() decides by that.
void PaginaDadosEntrega::limpaLancamento()
{
    m_modelo.carrega({}, {});
    tela.GrdItens->setRowCount(0);
    tela.MemoObs->clear();
    mostraCabecalho();
    mostraGrade();
    habilitaEdicao(false);
}

// Reads the current launch again and redraws the page. Whatever was changed in the grid and not
// saved is lost, which is what canceling relies on. After a save it also renews the loaded copy
// that the next save is compared with.
void PaginaDadosEntrega::carregaLancamento()
{
    // The delivery lines (the copy a save compares with), the items shown and the note, of one read.
    const zv::db::LeituraUnica leitura(TTelaMdi::db());
    // The delivery lines are read for the whole launch. Only the items depend on the delivery
    // place: the chosen one when the box is checked, otherwise 0 is passed.
    m_modelo.carrega(TDAOEntrega::linhas(TTelaMdi::db(), tela.m_atual.chave),
                     TDAOEntrega::itens(TTelaMdi::db(), tela.m_atual.chave, tela.chkLocalEntrega->isChecked() ? tela.localEscolhido() : 0));
    tela.MemoObs->setPlainText(TDAOEntrega::memoOrcamento(TTelaMdi::db(), tela.m_atual.chave, tela.m_atual.chave.dsStatus == QLatin1String("F")));
    mostraCabecalho();
    const auto& itens = m_modelo.itens();
    tela.GrdItens->setRowCount(int(itens.size()));
    // The eight cells set here must cover all the grid's columns, because the coloring loop runs
    // to columnCount() and item() gives null for a cell that was never set.
    for (int i = 0; i < itens.size(); ++i) {
        const auto& it = itens.at(i);
        tela.GrdItens->setItem(i, 0, new QTableWidgetItem(QString::number(it.cdProduto)));
        tela.GrdItens->setItem(i, 1, new QTableWidgetItem(it.descricao));
        tela.GrdItens->setItem(i, 2, new QTableWidgetItem(tela.quantidade(it.vendido)));
        tela.GrdItens->setItem(i, 3, new QTableWidgetItem(tela.quantidade(it.entregue)));
        tela.GrdItens->setItem(i, 4, new QTableWidgetItem(tela.quantidade(it.falta())));
        tela.GrdItens->setItem(i, 5, new QTableWidgetItem(it.codigoBarras));
        tela.GrdItens->setItem(i, 6, new QTableWidgetItem(it.referencia));
        tela.GrdItens->setItem(i, 7, new QTableWidgetItem(it.locais));
        // Blue: still to deliver; red: wholly delivered.
        for (int c = 0; c < tela.GrdItens->columnCount(); ++c)
            tela.GrdItens->item(i, c)->setForeground(zv::casas::comparaQtd(it.vendido, it.entregue) <= 0 ? Qt::red : Qt::blue);
    }
    mostraGrade();
    habilitaEdicao(false);
}

// Writes the bare captions first, so that with no current launch nothing of the previous one
// remains and the database is not read.
void PaginaDadosEntrega::mostraCabecalho()
{
    tela.LblLancamento->setText(QStringLiteral("Lançamento:"));
    tela.LblCliente->setText(QStringLiteral("Cliente:"));
    tela.LblEndereco->setText(QStringLiteral("Endereço:"));
    tela.LblVendedor->setText(QStringLiteral("Vendedor:"));
    if (tela.m_atual.chave.dsLancamento.isEmpty())
        return;
    // Only the address is taken from this read; launch, seller and customer name come from the
    // screen's current launch.
    const TCabecalhoRomaneio c = TDAOEntrega::cabecalhoRomaneio(TTelaMdi::db(), tela.m_atual.chave.cdPessoa);
    tela.LblLancamento->setText(QStringLiteral("Lançamento: ") + tela.m_atual.chave.dsLancamento);
    tela.LblVendedor->setText(QStringLiteral("Vendedor: ") + tela.m_atual.vendedor);
    tela.LblCliente->setText(QStringLiteral("Cliente: %1 - %2").arg(tela.m_atual.chave.cdPessoa).arg(tela.m_atual.cliente));
    tela.LblEndereco->setText(QStringLiteral("Endereço: ") + c.endereco);
}

// Redraws the delivery grid from the model, row for row, so a grid row number is also the index of
// its line in the model.
void PaginaDadosEntrega::mostraGrade()
{
    // Without the block, each date cell set below would reach dataEditada() as if the user had
    // typed it and be written back into the model.
    const QSignalBlocker bloqueio(tela.StringGrid1);
    const auto& linhas = m_modelo.linhas();
    tela.StringGrid1->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        const auto& l = linhas.at(i);
        tela.StringGrid1->setItem(i, 0, new QTableWidgetItem(l.data.date().toString(QStringLiteral("dd/MM/yyyy"))));
        tela.StringGrid1->setItem(i, 1, new QTableWidgetItem(QString::number(l.cdOperador)));
        tela.StringGrid1->setItem(i, 2, new QTableWidgetItem(QString::number(l.cdProduto)));
        tela.StringGrid1->setItem(i, 3, new QTableWidgetItem(l.descricao));
        tela.StringGrid1->setItem(i, 4, new QTableWidgetItem(tela.quantidade(l.nrQtd)));
        // A line marked removed shows it at once; an unsaved delivered line has no status yet.
        tela.StringGrid1->setItem(i, 5, new QTableWidgetItem(l.removido                         ? QStringLiteral("Removido")
                                                        : TModeloEntrega::armazenada(l) ? QStringLiteral("Entregue")
                                                                                        : QString()));
        // Column 0 keeps the default flags, which include editing; the other five lose it.
        for (int c = 1; c < 6; ++c)
            tela.StringGrid1->item(i, c)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    // Changes of the current cell were blocked too, so the row buttons are brought up to date by
    // hand.
    botoesLinha();
}

// Shows the button that fits the current cell: the date button on the date column and the remove
// button on the status column.
void PaginaDadosEntrega::botoesLinha()
{
    const int linha = tela.StringGrid1->currentRow();
    const int coluna = tela.StringGrid1->currentColumn();
    // currentRow() is -1 when no cell is current, so the range is checked before at() is called
    // below.
    const bool temLinha = linha >= 0 && linha < m_modelo.linhas().size();
    tela.BtSalvarData->setVisible(temLinha && coluna == 0);
    tela.BtSalvarData->setEnabled(temLinha && m_modelo.linhas().at(linha).data.isValid());
    tela.btExcluir->setVisible(temLinha && coluna == 5);
    // podeRemover() is asked with whatever row is current, -1 included, so it has to cope with a
    // row outside the list.
    tela.btExcluir->setEnabled(m_modelo.podeRemover(linha));
}

void PaginaDadosEntrega::dataEditada(int linha, int coluna)
{
    if (coluna != 0 || linha < 0 || linha >= m_modelo.linhas().size())
        return;
    // Text that is not a real date, such as 31/02/2024, gives an invalid QDate. It is stored all
    // the same: botoesLinha() then disables the date button, and the date check stops a save.
    m_modelo.alteraData(linha, QDate::fromString(tela.StringGrid1->item(linha, 0)->text().trimmed(), QStringLiteral("dd/MM/yyyy")));
    botoesLinha();
}

// Switches between a grid as stored and one with pending changes. "Entregar Tudo" is available
// only in the first state.
void PaginaDadosEntrega::habilitaEdicao(bool editando)
{
    tela.BtnSalvar->setEnabled(editando);
    tela.BtnCancelar->setEnabled(editando);
    tela.BtnEntregarTudo->setEnabled(!editando);
}

// Runs the product lookup and turns its exceptions into a message. A lost connection keeps its own
// text; other failures get the general one.
void PaginaDadosEntrega::EdtCodigoExit()
{
    try {
        mostraProduto();
    } catch (const std::exception& e) {
        zv::mensagens().informa(zv::db::perdeuAConexao(e) ? zv::mensagemDe(e) : QStringLiteral("Não foi possivel adicionar produto"));
    }
}

// Finds the typed product among the launch's items and proposes the quantity still to deliver. The
// search stays within what was sold, so a valid code of some other product is answered as not
// found.
void PaginaDadosEntrega::mostraProduto()
{
    const QString texto = tela.EdtCodigo->text().trimmed();
    if (texto.isEmpty())
        return;
    const TItemEntrega* achado = nullptr;
    // Only a text longer than 9 characters is tried as a bar code: 7891234567895 is, 1234 is not.
    // If no bar code matches, the text is still compared with the product codes.
    if (texto.size() > 9)
        for (const TItemEntrega& i : m_modelo.itens())
            if (i.codigoBarras.trimmed() == texto)
                achado = &i;
    if (!achado)
        for (const TItemEntrega& i : m_modelo.itens())
            if (QString::number(i.cdProduto) == texto)
                achado = &i;
    if (!achado) {
        tela.cbxDescricao->setCurrentIndex(-1);
        tela.EdtCodigo->clear();
        tela.EdtQtd->clear();
        tela.LblFalta->clear();
        zv::mensagens().avisa(QStringLiteral("Produto não encontrado!"));
        tela.EdtCodigo->setFocus();
        return;
    }
    {
        const QSignalBlocker b(tela.EdtCodigo);
        // A bar code is replaced by the product's own code, because EdtQtdExit() reads this field
        // with toInt(), where a 13-digit number does not fit and gives 0.
        tela.EdtCodigo->setText(QString::number(achado->cdProduto));
    }
    // The list holds active products only, so an item of the launch may be missing from it; its
    // description is tried instead.
    const int nome = tela.cbxDescricao->findData(achado->cdProduto);
    if (nome >= 0)
        tela.cbxDescricao->setCurrentIndex(nome);
    else
        tela.cbxDescricao->setCurrentText(achado->descricao);
    // The model also counts lines not saved yet. With 10 sold, 4 stored and 3 just added, 3 is
    // proposed. The text is selected so that typing replaces it.
    const QString falta = tela.quantidade(m_modelo.falta(achado->cdProduto));
    tela.LblFalta->setText(falta);
    tela.EdtQtd->setText(falta);
    tela.EdtQtd->selectAll();
}

// Adds the typed quantity to the model as a new line; nothing is stored until a save.
void PaginaDadosEntrega::EdtQtdExit()
{
    const int codigo = tela.EdtCodigo->text().toInt();
    // An empty code reads as 0. This return also ends the second call that comes when the focus
    // leaves the quantity field after a successful addition.
    if (codigo <= 0 || tela.m_atual.chave.dsLancamento.isEmpty())
        return;
    QString erro;
    try {
        // A valid date with a null time gives midnight, so the line carries the day alone.
        erro = m_modelo.adiciona(codigo, tela.EdtQtd->text(), TDAOEntrega::unidadeFracionada(TTelaMdi::db(), codigo),
                                 QDateTime(LogEventos::DataExecucao().date(), QTime()), EstadoLogin().codigoUsuario());
    } catch (const std::exception& e) {
        zv::mensagens().erro(zv::db::perdeuAConexao(e) ? zv::mensagemDe(e) : QStringLiteral("Não foi possivel adicionar o produto!"));
        tela.EdtCodigo->setFocus();
        return;
    }
    // A refusal leaves the model's message in `erro`. The code stays in its field, so only the
    // quantity has to be typed again.
    if (!erro.isEmpty()) {
        zv::mensagens().avisa(erro);
        tela.EdtQtd->clear();
        tela.EdtQtd->setFocus();
        return;
    }
    // The code is cleared before the focus moves, so the editingFinished caused by that move finds
    // nothing to add and the line is not added twice.
    tela.EdtCodigo->clear();
    tela.EdtQtd->clear();
    tela.LblFalta->clear();
    mostraGrade();
    habilitaEdicao(true);
    tela.EdtCodigo->setFocus();
}

void PaginaDadosEntrega::EntregaTodos()
{
    if (tela.m_atual.chave.dsLancamento.isEmpty())
        return;
    const QString erro =
        m_modelo.entregaTudo(QDateTime(zv::db::Relogio::agoraEstacao().date(), QTime()), EstadoLogin().codigoUsuario());
    if (!erro.isEmpty()) {
        zv::mensagens().avisa(erro);
        return;
    }
    mostraGrade();
    // The two buttons are enabled directly rather than through habilitaEdicao(true), which would
    // also disable "Entregar Tudo". A second click on it is left to the model, which accepts it
    // only while the grid is empty.
    tela.BtnSalvar->setEnabled(true);
    tela.BtnCancelar->setEnabled(true);
}

// Checks the dates, writes the whole grid, prints the note of the new rows if asked and reloads
// the launch. Answers -1 when nothing was saved, otherwise the number of new rows reported by the
// save. A given `produtoEstornado` marks the save as a reversal and goes along with its event.
int PaginaDadosEntrega::SalvaEntrega(bool imprime, std::optional<int> produtoEstornado)
{
    if (m_modelo.linhas().isEmpty())
        return -1;
    // The dates are checked before the buttons change, so a refusal leaves the page as it was.
    const QString datas = m_modelo.validaDatas(tela.m_atual.emissao, LogEventos::DataExecucao().date());
    if (!datas.isEmpty()) {
        zv::mensagens().erro(datas);
        return -1;
    }
    habilitaEdicao(false);
    int novas = 0;
    try {
        // The loaded copy goes along with the current lines, so the save knows which stored rows
        // it is replacing. For the event text a reversal comes first, then a save without
        // printing, which counts as a date change, and then a new delivery.
        novas = TDAOEntrega::salva(TTelaMdi::db(), tela.m_atual.chave, m_modelo.carregadas(), m_modelo.linhas(),
                                   LogEventos::DataExecucao().date(), EstadoLogin().codigoUsuario(),
                                   produtoEstornado ? QStringLiteral("Extorno de entrega de mercadoria.")
                                   : !imprime       ? QStringLiteral("Alteração na data da entrega de mercadoria.")
                                   : m_entregaNova  ? QStringLiteral("Entrega de mercadoria.")
                                                    : QString(),
                                   produtoEstornado ? QString::number(*produtoEstornado) : QString());
    } catch (const ErroEntregaAlterada& e) {
        // The model still holds the changes, so both buttons come back: the user can try again or
        // cancel, which reloads the stored lines.
        zv::mensagens().erro(e.mensagem());
        habilitaEdicao(true);
        tela.EdtCodigo->setFocus();
        return -1;
    } catch (const std::exception&) {
        zv::mensagens().erro(QStringLiteral("Não foi possivel salvar os dados!\r"));
        habilitaEdicao(true);
        tela.EdtCodigo->setFocus();
        return -1;
    }
    zv::mensagens().informa(QStringLiteral("Lançamento salvo com sucesso."));
    // The note of the rows this save recorded, read from this connection's scratch table.
    if (imprime && novas > 0)
        ImprimeRomaneio(&tela, TTelaMdi::db(), tela.m_atual.chave, true, tela.MemoObs->toPlainText());
    // Reloading comes after printing, since it refills MemoObs, whose text the note has just used.
    // It also turns the lines just saved into stored ones.
    carregaLancamento();
    return novas;
}

// Drops the pending changes by reading the launch again, and sets the flag back so that the next
// save is recorded as a delivery.
void PaginaDadosEntrega::BtnCancelarClick()
{
    carregaLancamento();
    m_entregaNova = true;
    tela.EdtCodigo->setFocus();
}

void PaginaDadosEntrega::BtSalvarDataClick()
{
    if (tela.m_atual.chave.dsLancamento.isEmpty() || VerificaPermissao(Tag, QStringLiteral("A")) != QLatin1String("S"))
        return;
    // The whole grid is saved, not just the current line. Passing false prints no note and records
    // the event as a date change.
    SalvaEntrega(false);
}

void PaginaDadosEntrega::btExcluirClick()
{
    const int linha = tela.StringGrid1->currentRow();
    // The line is checked first, so the permission is asked for only when there is something to
    // remove.
    if (!m_modelo.podeRemover(linha) || VerificaPermissao(Tag, QStringLiteral("A")) != QLatin1String("S"))
        return;
    // The mark is made in the model only and takes effect with the next save; until then
    // "Cancelar" undoes it.
    m_modelo.marcaRemovido(linha);
    mostraGrade();
    habilitaEdicao(true);
}

// Double click does one of two things. A stored line is reversed and saved at once; any other line
// is just taken out of the grid. Both ask for confirmation and then for the "E" permission.
void PaginaDadosEntrega::StringGrid1DblClick(int linha)
{
    if (linha < 0 || linha >= m_modelo.linhas().size() || m_modelo.linhas().at(linha).cdProduto == 0)
        return;
    // A copy is needed, because the calls below change the model's list and the save reloads it,
    // while the product code is still used after the reversal.
    const TLinhaEntrega l = m_modelo.linhas().at(linha);
    if (TModeloEntrega::armazenada(l)) {
        if (!zv::mensagens().pergunta(QStringLiteral("Deseja estornar esse item QUE JÁ ESTÁ ENTREGUE?")) ||
            VerificaPermissao(Tag, QStringLiteral("E")) != QLatin1String("S"))
            return;
        m_modelo.estorna(linha);
        mostraGrade();
        // The reversal's event goes with its save, only when the save goes through.
        m_entregaNova = false;
        // The save covers the whole grid, so other pending lines are stored along with the
        // reversal, under the reversal's event.
        SalvaEntrega(true, l.cdProduto);
        m_entregaNova = true;
        return;
    }
    if (!zv::mensagens().pergunta(QStringLiteral("Deseja excluir esta linha?"))) {
        tela.EdtCodigo->setFocus();
        return;
    }
    if (VerificaPermissao(Tag, QStringLiteral("E")) != QLatin1String("S"))
        return;
    // The line was not stored, so taking it out of the model is enough and no save follows.
    m_modelo.exclui(linha);
    mostraGrade();
}

void PaginaDadosEntrega::ImprimeRomaneioLancamento()
{
    if (tela.m_atual.chave.dsLancamento.isEmpty() || VerificaPermissao(Tag, QStringLiteral("I")) != QLatin1String("S"))
        return;
    // The rows come from the database, so lines not saved yet are missing from the note, and the
    // reload that follows drops them from the grid.
    ImprimeRomaneio(&tela, TTelaMdi::db(), tela.m_atual.chave, false, tela.MemoObs->toPlainText());
    carregaLancamento();
}

void PaginaDadosEntrega::SpeedButton1Click()
{
    if (tela.m_atual.chave.dsLancamento.isEmpty())
        return;
    // False means that the summary could not be read, and the user has been told; a summary
    // without products answers true and leaves the focus alone.
    if (!mostraExtratoEntrega(&tela, TTelaMdi::db(), tela.m_atual.chave))
        tela.EdtCodigo->setFocus();
}

} // namespace zv::posvenda
