/*
 * Fills lists from queries, edits item grids by cell number, arranges and captions data-grid
 * columns, clears forms, marks searched words and reads spreadsheet blocks into grids. The
 * functions that address item-grid cells count the heading as row 0 and the table's first row as
 * 1; the one that fills list grids uses the table's own rows instead. The data-grid functions that
 * take a column position mean its place on screen, and turn it into the model's index through the
 * header. A column layout is kept between runs as ini entries, which one function writes and its
 * counterpart reads in the same format.
 */
#include "frame/forms/FuncoesGrade.h"

#include "frame/data/FuncoesArquivo.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/NumeroDigitado.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Funcoes.h"
#include "platform/report/Visualizador.h"
#include "platform/spreadsheet/Celulas.h"
#include "platform/spreadsheet/LeitorXlsx.h"
#include "platform/ui/Mensagens.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>
#include <cstdlib>

// ---------------------------------------------------------------------------------------------
// Lists

ListaMarcavel::ListaMarcavel(QWidget* parent)
    : QListWidget(parent)
{
}

QListWidgetItem* ListaMarcavel::adicionaItem(const QString& texto)
{
    // The list passed as parent takes the item in and owns it, so no addItem follows. The state is
    // set outright below because an item without one shows no check box.
    auto* item = new QListWidgetItem(texto, this);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    return item;
}

bool ListaMarcavel::marcado(int indice) const
{
    const QListWidgetItem* i = item(indice);
    return i && i->checkState() == Qt::Checked;
}

void ListaMarcavel::defineMarcado(int indice, bool marcado)
{
    if (QListWidgetItem* i = item(indice))
        i->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

namespace {

bool ehLista(const QWidget* w)
{
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QListWidget*>(w);
}

void limpaItens(QWidget* lista)
{
    if (auto* c = qobject_cast<QComboBox*>(lista))
        c->clear();
    else if (auto* l = qobject_cast<QListWidget*>(lista))
        l->clear();
}

// ListaMarcavel is asked for before QListWidget, its base: the other way round its entries would
// lose their check boxes.
void adicionaItem(QWidget* lista, const QString& texto)
{
    if (auto* c = qobject_cast<QComboBox*>(lista))
        c->addItem(texto);
    else if (auto* m = qobject_cast<ListaMarcavel*>(lista))
        m->adicionaItem(texto);
    else if (auto* l = qobject_cast<QListWidget*>(lista))
        l->addItem(texto);
}

// Executes the query and fills the list with field 1 of every row; false without rows.
bool preenche(zv::db::Consulta& consulta, QWidget* lista)
{
    // Emptied before the query runs, so a query that fails leaves no old entries on show.
    limpaItens(lista);
    consulta.executa();
    bool temLinhas = false;
    while (consulta.proxima()) {
        temLinhas = true;
        adicionaItem(lista, zv::planilha::textoValor(consulta.valor(0)));
    }
    return temLinhas;
}

} // namespace

// A widget that is no list answers true without running the query. finish() frees the result but
// leaves the query able to run again.
bool PreencheLista(zv::db::Consulta& consulta, QWidget* lista)
{
    if (!ehLista(lista))
        return true;
    const bool temLinhas = preenche(consulta, lista);
    consulta.query().finish();
    return temLinhas;
}

// Unlike PreencheLista, this does not finish the query after its last row; that is left to the
// caller.
bool PreencheCombo(zv::db::Consulta& consulta, QWidget* lista)
{
    if (!ehLista(lista))
        return true;
    return preenche(consulta, lista);
}

bool PreencheListaCampos(zv::db::Consulta& consulta, QWidget* lista, int campos)
{
    bool resposta = true;
    try {
        consulta.executa();
        if (consulta.proxima()) {
            const int n = std::min(campos, consulta.registro().count());
            // Emptied only once a first row is in hand, so an error in running the query keeps the
            // old entries. That row is already fetched, hence the do-while.
            limpaItens(lista);
            do {
                QStringList partes;
                for (int i = 0; i < n; ++i)
                    partes << zv::planilha::textoValor(consulta.valor(i));
                adicionaItem(lista, partes.join(QStringLiteral(" | ")));
            } while (consulta.proxima());
        } else {
            if (auto* c = qobject_cast<QComboBox*>(lista))
                c->clear();
            resposta = false;
        }
        consulta.query().finish();
    } catch (const std::exception& e) {
        // A list that could not be filled is not a success: the caller hears false, the log keeps why.
        RegistraErro(QStringLiteral("Funcoes.PreencheListaCampos"), zv::detalheDe(e));
        resposta = false;
    }
    return resposta;
}

int IndiceItemLista(QWidget* lista, const QString& texto)
{
    // Both sides go to upper case, so case is ignored but accents count; the first match wins.
    const QString procurado = texto.toUpper();
    if (auto* c = qobject_cast<QComboBox*>(lista)) {
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).toUpper() == procurado)
                return i;
        return -1;
    }
    if (auto* l = qobject_cast<QListWidget*>(lista)) {
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->text().toUpper() == procurado)
                return i;
        return -1;
    }
    zv::mensagens().erro(QStringLiteral("Parâmetro ComboList de tipo errado"));
    return 0;
}

int IndiceComboPorCodigo(QComboBox* combo, int codigo)
{
    if (!combo)
        return -1;
    const QString texto = QString::number(codigo);
    for (int i = 0; i < combo->count(); ++i)
        if (PegaCampo(combo->itemText(i), QStringLiteral("|"), 2) == texto)
            return i;
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Item grids

int LinhasGrid(const QTableWidget* grid)
{
    // The heading counts as a row: a table of 4 rows answers 5, an empty one answers 1.
    return grid->rowCount() + 1;
}

void DefineLinhasGrid(QTableWidget* grid, int linhas)
{
    // Takes the heading off again: 5 gives 4 table rows, and 1 or less gives none.
    grid->setRowCount(std::max(linhas - 1, 0));
}

QString CelulaGrid(const QTableWidget* grid, int coluna, int linha)
{
    const QTableWidgetItem* item = linha == 0 ? grid->horizontalHeaderItem(coluna) : grid->item(linha - 1, coluna);
    return item ? item->text() : QString();
}

// Never grows the grid: a cell outside it is ignored, which lets a loop that fills a block run
// past the edge.
void DefineCelulaGrid(QTableWidget* grid, int coluna, int linha, const QString& texto)
{
    if (coluna < 0 || coluna >= grid->columnCount() || linha < 0 || linha >= LinhasGrid(grid))
        return;
    QTableWidgetItem* item = linha == 0 ? grid->horizontalHeaderItem(coluna) : grid->item(linha - 1, coluna);
    if (item) {
        item->setText(texto);
    } else if (linha == 0) {
        grid->setHorizontalHeaderItem(coluna, new QTableWidgetItem(texto));
    } else {
        grid->setItem(linha - 1, coluna, new QTableWidgetItem(texto));
    }
}

void LimpaGrid(QTableWidget* grid)
{
    // Going through 0 throws away every cell; setting 1 straight away would keep the first row's
    // contents. The titles stay.
    grid->setRowCount(0);
    grid->setRowCount(1);
    grid->viewport()->update();
}

void ExcluiLinhaGrid(QTableWidget* grid, int linha, bool encolhe)
{
    if (linha < 1 || linha >= LinhasGrid(grid))
        return;
    // Removing the table row moves the rows below up; an empty last row keeps the count.
    grid->removeRow(linha - 1);
    // Without `encolhe` the count holds: removing row 2 of 4 moves 3 and 4 up and adds a blank
    // fourth. With it the grid shrinks, but a sole row is replaced by a blank one, so one row is
    // always left.
    if (!encolhe || grid->rowCount() == 0)
        grid->insertRow(grid->rowCount());
}

// Looks at the first column alone. 0 can stand for "none" because row 0 is the heading.
int PrimeiraLinhaVaziaGrid(QTableWidget* grid)
{
    grid->viewport()->update();
    for (int linha = 1; linha < LinhasGrid(grid); ++linha)
        if (CelulaGrid(grid, 0, linha).isEmpty())
            return linha;
    return 0;
}

void AjustaColunasGrid(QTableWidget* grid)
{
    const QFontMetrics fm(grid->font());
    const int padrao = grid->horizontalHeader()->defaultSectionSize();
    // The cell's own text margins come on top of the 5 pixels of room.
    const int margens = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    for (int coluna = 0; coluna < grid->columnCount(); ++coluna) {
        int maior = 0;
        for (int linha = 0; linha <= LinhasGrid(grid) - 2; ++linha)
            maior = std::max(maior, fm.horizontalAdvance(CelulaGrid(grid, coluna, linha)));
        // With a default of 100 and margins of 6, a widest text of 80 gives 100 and one of 120
        // gives 131.
        grid->setColumnWidth(coluna, maior < padrao ? padrao : maior + 5 + margens);
    }
}

void RetiraEspacosColunaGrid(QTableWidget* grid, int coluna, bool comTitulo)
{
    for (int linha = comTitulo ? 0 : 1; linha < LinhasGrid(grid); ++linha) {
        QString texto = CelulaGrid(grid, coluna, linha);
        if (texto.contains(QLatin1Char(' ')))
            DefineCelulaGrid(grid, coluna, linha, texto.remove(QLatin1Char(' ')));
    }
    grid->viewport()->update();
}

// Adds up column 2 from row 1 until `linhas` or the first row whose `colunaFim` cell is empty. The
// sum and the expected value go back through the references, whatever the answer.
bool ConfereTotalGrid(QTableWidget* grid, int colunaFim, zv::Currency& soma, int linhas, zv::Currency& esperado,
                      zv::Currency valorEsperado)
{
    soma = zv::Currency();
    for (int linha = 1; linha <= linhas; ++linha) {
        if (CelulaGrid(grid, colunaFim, linha).isEmpty())
            break;
        zv::Currency valor;
        try {
            // Read as every typed amount is ("1.500" is one thousand five hundred).
            valor = zv::moedaDigitada(CelulaGrid(grid, 2, linha), {}, {-1, true});
        } catch (const zv::Erro&) {
            valor = zv::Currency(); // an unreadable cell counts as zero: the total does not match
        }
        // Each amount is rounded to two decimals before it is added, so further decimals cannot
        // pile up into a difference.
        soma += valor.arredondaFormatado(2);
    }
    esperado = valorEsperado;
    // Compares the raw values: a difference of up to a hundredth of the scale passes, the limit
    // included.
    return std::llabs((soma - esperado).bruto()) <= zv::Currency::Escala / 100;
}

// Answers in the numbering of CelulaGrid: the first table row is 1, a title is row 0, and -1 in
// both means no cell. The pointer's position is read at the call, not taken from an event.
void CelulaSobMouse(QTableWidget* grid, int& coluna, int& linha)
{
    coluna = -1;
    linha = -1;
    const QPoint global = QCursor::pos();
    QWidget* area = grid->viewport();
    const QPoint p = area->mapFromGlobal(global);
    if (area->isVisible() && area->rect().contains(p)) {
        const QModelIndex i = grid->indexAt(p);
        if (i.isValid()) {
            coluna = i.column();
            linha = i.row() + 1;
        }
        return;
    }
    QHeaderView* titulos = grid->horizontalHeader();
    const QPoint t = titulos->mapFromGlobal(global);
    if (titulos->isVisible() && titulos->rect().contains(t)) {
        const int c = titulos->logicalIndexAt(t);
        if (c >= 0) {
            coluna = c;
            linha = 0;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Data grids

QString CampoColunaDBGrid(const QTableView* grid, int coluna)
{
    const QAbstractItemModel* modelo = grid->model();
    if (!modelo || coluna < 0 || coluna >= grid->horizontalHeader()->count())
        return {};
    const int logica = grid->horizontalHeader()->logicalIndex(coluna);
    const QAbstractItemModel* fonte = modelo;
    // Proxies are peeled off to reach the query's field names. The index is used on the source as
    // it is, which holds while the proxies keep the columns in the source's order.
    while (auto* proxy = qobject_cast<const QAbstractProxyModel*>(fonte))
        fonte = proxy->sourceModel();
    if (auto* sql = qobject_cast<const QSqlQueryModel*>(fonte))
        return sql->record().fieldName(logica);
    return modelo->headerData(logica, Qt::Horizontal, Qt::DisplayRole).toString();
}

void AjustaColunasDBGrid(QTableView* grid)
{
    const QAbstractItemModel* modelo = grid->model();
    if (!modelo)
        return;
    const QFontMetrics fm(grid->font());
    // One row stands for the data: the current one, or the first when none is current. An empty
    // model is measured by its field names alone.
    int atual = grid->currentIndex().isValid() ? grid->currentIndex().row() : 0;
    if (modelo->rowCount() == 0)
        atual = -1;
    QHeaderView* titulos = grid->horizontalHeader();
    for (int coluna = 0; coluna < titulos->count(); ++coluna) {
        const int logica = titulos->logicalIndex(coluna);
        const int t = fm.horizontalAdvance(CampoColunaDBGrid(grid, coluna));
        const int d = atual < 0 ? 0 : fm.horizontalAdvance(zv::planilha::textoValor(modelo->index(atual, logica).data()));
        // The wider of name and data decides: name 60 and data 90 give 120, name 60 and data 40
        // give 80.
        titulos->resizeSection(logica, t < d ? d + 30 : t + 20);
    }
}

void MoveColunaDBGrid(QTableView* grid, int origem, int destino, int largura)
{
    QHeaderView* titulos = grid->horizontalHeader();
    if (origem < 0 || destino < 0 || origem >= titulos->count() || destino >= titulos->count())
        return;
    const int larguraOrigem = titulos->sectionSize(titulos->logicalIndex(origem));
    if (origem != destino)
        titulos->swapSections(origem, destino);
    // The moved column takes `largura`, or keeps its own width when that is negative; the one it
    // changed places with gets the old width of `origem`. Columns of 50 and 80 swapped from the
    // first with -1 both end up 50 wide.
    titulos->resizeSection(titulos->logicalIndex(destino), largura >= 0 ? largura : larguraOrigem);
    if (origem != destino)
        titulos->resizeSection(titulos->logicalIndex(origem), larguraOrigem);
}

int IndiceColunaDBGrid(const QTableView* grid, const QString& campo)
{
    for (int coluna = 0; coluna < grid->horizontalHeader()->count(); ++coluna)
        if (CampoColunaDBGrid(grid, coluna).compare(campo, Qt::CaseInsensitive) == 0) // PostgreSQL folds names
            return coluna;
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Forms

void LimpaCampos(QWidget* folha)
{
    // Only direct children are cleared; a control inside a group box or another panel is not
    // reached.
    for (QObject* filho : folha->children()) {
        if (auto* e = qobject_cast<QLineEdit*>(filho)) {
            e->clear();
        } else if (auto* m = qobject_cast<QTextEdit*>(filho)) {
            m->clear();
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(filho)) {
            p->clear();
        } else if (auto* c = qobject_cast<QComboBox*>(filho)) {
            c->setCurrentIndex(-1);
        } else if (auto* l = qobject_cast<QListView*>(filho)) {
            // A QListWidget comes here too, as a QListView: it loses its selection but keeps its
            // entries.
            l->setCurrentIndex(QModelIndex());
            l->clearSelection();
        } else if (auto* r = qobject_cast<QRadioButton*>(filho)) {
            // An exclusive radio button cannot be unchecked directly.
            const bool exclusivo = r->autoExclusive();
            r->setAutoExclusive(false);
            r->setChecked(false);
            r->setAutoExclusive(exclusivo);
        } else if (auto* k = qobject_cast<QCheckBox*>(filho)) {
            k->setCheckState(Qt::Unchecked);
        }
    }
}

void HabilitaBotoes(QAbstractButton* botao1, QAbstractButton* botao2, QAbstractButton* botao3, QAbstractButton* pressionado)
{
    // Two states: pressing the second button leaves the first and third enabled, pressing either
    // of those leaves only the second.
    const bool segundo = pressionado == botao2;
    if (botao2)
        botao2->setEnabled(pressionado == botao1 || pressionado == botao3);
    if (botao1)
        botao1->setEnabled(segundo);
    if (botao3)
        botao3->setEnabled(segundo);
}

void MaximizaPreview()
{
    zv::rel::Visualizador::maximizaTodos();
}

void DestacaControle(QWidget* controle, bool remove)
{
    QWidget* pai = controle ? controle->parentWidget() : nullptr;
    if (!pai)
        return;
    // The frame is found again by this name, so controls under one parent need names of their own.
    const QString nome = controle->objectName() + QStringLiteral("Destaque");
    for (QObject* filho : pai->children()) {
        if (filho->isWidgetType() && filho->objectName() == nome) {
            // Deleting the child changes the very list being walked, so the loop must end at once.
            // The old frame goes even when a new one follows, so frames do not pile up.
            delete filho;
            break;
        }
    }
    if (remove)
        return;
    // A sibling, not a child, so it can stick out around the control. It does not follow the
    // control: after a move or a resize another call redraws it in place.
    auto* destaque = new QWidget(pai);
    destaque->setObjectName(nome);
    QPalette paleta = destaque->palette();
    paleta.setColor(QPalette::Window, QColor(255, 0, 0));
    destaque->setPalette(paleta);
    destaque->setAutoFillBackground(true);
    destaque->setGeometry(controle->geometry().adjusted(-3, -3, 3, 3));
    destaque->stackUnder(controle); // under the control, so only the 3-pixel frame shows
    destaque->setVisible(controle->isVisible());
}

// ---------------------------------------------------------------------------------------------
// Highlighted search words

namespace {

// Position of the word in the text ignoring case and accents.
qsizetype acha(const QString& texto, const QString& palavra)
{
    const QString t = zv::db::dobra(texto);
    const QString p = zv::db::dobra(palavra);
    // A position in the folded text fits the original only while folding keeps the lengths;
    // otherwise the piece cut out could be shifted.
    if (t.size() == texto.size() && p.size() == palavra.size())
        return t.indexOf(p);
    return texto.indexOf(palavra, 0, Qt::CaseInsensitive); // folding changed a length
}

} // namespace

// The words are looked for in order, each after the one before, and the pieces joined give the
// text back. "ANA MARIA SOUZA" with "ana sou" gives "ANA" marked, " MARIA " plain, "SOU" marked
// and "ZA" plain.
std::vector<TrechoTexto> TrechosDestacados(const QString& texto, const QString& palavras)
{
    std::vector<TrechoTexto> trechos;
    QString resto = texto;
    QString busca = palavras;
    while (!busca.isEmpty()) {
        const qsizetype branco = busca.indexOf(QLatin1Char(' '));
        const QString palavra = branco < 0 ? busca : busca.left(branco);
        busca = branco < 0 ? QString() : busca.mid(branco + 1).trimmed();
        if (palavra.isEmpty())
            continue;
        const qsizetype pos = acha(resto, palavra);
        // A missing word ends the search: later words are not tried, and the remainder stays
        // plain.
        if (pos < 0)
            break;
        if (pos > 0)
            trechos.push_back({resto.left(pos), false});
        trechos.push_back({resto.mid(pos, palavra.size()), true});
        resto = resto.mid(pos + palavra.size());
    }
    if (!resto.isEmpty())
        trechos.push_back({resto, false});
    return trechos;
}

void DesenhaTextoDestacado(QPainter* pintor, const QRect& retangulo, const QString& texto, const QColor& destaque,
                           const QString& palavras)
{
    // The background comes from the painter's brush; with Qt::NoBrush nothing is filled, which
    // DelegadoDestaque relies on.
    pintor->fillRect(retangulo, pintor->brush());
    const QPen base = pintor->pen();
    const QFontMetrics fm(pintor->font());
    int x = retangulo.left() + 2;
    const int y = retangulo.top() + 2 + fm.ascent();
    for (const TrechoTexto& t : TrechosDestacados(texto, palavras)) {
        QPen caneta = base;
        if (t.destacado)
            caneta.setColor(destaque);
        pintor->setPen(caneta);
        pintor->drawText(x + 1, y, t.texto);
        x += fm.horizontalAdvance(t.texto);
    }
    pintor->setPen(base);
}

DelegadoDestaque::DelegadoDestaque(QObject* parent, const QColor& destaque)
    : QStyledItemDelegate(parent)
    , m_destaque(destaque)
{
}

void DelegadoDestaque::paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const
{
    if ((opcao.state & QStyle::State_Selected) || m_palavras.trimmed().isEmpty()) {
        QStyledItemDelegate::paint(pintor, opcao, indice);
        return;
    }
    QStyleOptionViewItem o = opcao;
    initStyleOption(&o, indice);
    const QString texto = o.text;
    // With the text taken out, the style draws the rest of the cell alone, and the marked text
    // goes over it afterwards instead of being drawn twice.
    o.text.clear();
    const QWidget* w = opcao.widget;
    (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &o, pintor, w);
    pintor->save();
    pintor->setFont(o.font);
    pintor->setPen(o.palette.color(QPalette::Text));
    pintor->setBrush(Qt::NoBrush); // the style drew the background
    const QFontMetrics fm(o.font);
    QRect r = o.rect;
    // DesenhaTextoDestacado starts 2 pixels down, so these are taken off here: a row of 30 with
    // text of 16 gives 7 - 2 = 5. A row too low for the text starts at its top.
    r.setTop(o.rect.top() + std::max(0, (o.rect.height() - fm.height()) / 2 - 2)); // centred in taller rows
    DesenhaTextoDestacado(pintor, r, texto, m_destaque, m_palavras);
    pintor->restore();
}

// ---------------------------------------------------------------------------------------------
// Spreadsheets

QString LegendaColuna(const QString& campo)
{
    struct Prefixo {
        const char* prefixo;
        const char* legenda; // empty: the rest alone
    };
    static const Prefixo prefixos[] = {{"cd", "Código"}, {"nm", "Nome"}, {"dt", "Data"}, {"vl", "Valor"},
                                       {"nr", "Nº"},     {"tp", "Tipo"}, {"ds", ""}};
    // Names with underscores are split into words there; other names are split at their capitals
    // if a known lower-case prefix opens them, and come back trimmed but otherwise unchanged if
    // not.
    QString nome = campo.trimmed();
    if (nome.contains(u'_')) {
        QStringList partes = nome.split(u'_', Qt::SkipEmptyParts);
        // A prefix standing alone as the first word reads as its word ("dt_baixa" "Data baixa").
        if (partes.size() > 1) {
            for (const Prefixo& p : prefixos) {
                if (partes[0].compare(QLatin1String(p.prefixo), Qt::CaseInsensitive) != 0)
                    continue;
                if (*p.legenda)
                    partes[0] = QString::fromUtf8(p.legenda);
                else
                    partes.removeFirst();
                break;
            }
        }
        QString r;
        for (int i = 0; i < partes.size(); ++i) {
            if (i > 0) {
                // Two neighbours in capitals are joined by a slash: "PIS_COFINS" reads
                // "PIS/COFINS", while "valor_total" reads "valor total".
                const bool siglas = partes[i - 1] == partes[i - 1].toUpper() && partes[i] == partes[i].toUpper();
                r += siglas ? QStringLiteral("/") : QStringLiteral(" ");
            }
            r += partes[i];
        }
        return r;
    }
    for (const Prefixo& p : prefixos) {
        const QString prefixo = QString::fromLatin1(p.prefixo);
        // The capital after it is what marks a prefix: "cdrom" is left alone. The length test also
        // keeps at() inside the text.
        if (nome.size() <= prefixo.size() || !nome.startsWith(prefixo) || !nome.at(prefixo.size()).isUpper())
            continue;
        QString resto;
        const QString r = nome.mid(prefixo.size());
        for (int i = 0; i < r.size(); ++i) {
            // A blank goes in only where a capital follows something that is not one, so
            // "VencimentoICMS" gives "Vencimento ICMS" and the initials stay together.
            if (i > 0 && r.at(i).isUpper() && !r.at(i - 1).isUpper())
                resto += u' ';
            resto += r.at(i);
        }
        const QString legenda = QString::fromUtf8(p.legenda);
        // Avoids saying a word twice: "vlValor" reads "Valor", not "Valor Valor". "dsItem" has no
        // wording of its own and reads "Item".
        if (legenda.isEmpty() || resto.compare(legenda, Qt::CaseInsensitive) == 0)
            return legenda.isEmpty() ? resto : legenda;
        // A code or a name of the record itself reads as the word alone.
        if (prefixo == QLatin1String("cd") || prefixo == QLatin1String("nm"))
            return legenda;
        return legenda + u' ' + resto;
    }
    return nome;
}

void LegendasPadrao(QTableView* grade)
{
    QAbstractItemModel* modelo = grade ? grade->model() : nullptr;
    if (!modelo)
        return;
    auto* sql = qobject_cast<QSqlQueryModel*>(modelo);
    for (int c = 0; c < modelo->columnCount(); ++c) {
        const QString titulo = modelo->headerData(c, Qt::Horizontal).toString();
        // PostgreSQL answers the field names in lower case; the header keeps them as written.
        const QString campo = sql ? sql->record().fieldName(c) : titulo;
        // A heading that differs from its field name already has its own wording and stays.
        // Outside an SQL model the two are the same text, so every heading goes through
        // LegendaColuna.
        if (titulo.compare(campo, Qt::CaseInsensitive) != 0)
            continue;
        const QString legenda = LegendaColuna(titulo);
        if (legenda != titulo)
            modelo->setHeaderData(c, Qt::Horizontal, legenda);
    }
}

QString LetraColuna(int coluna)
{
    // One letter only: 3 gives C, and a column past Z gives the empty text, which
    // ImportaPlanilhaGrid turns into an error.
    if (coluna < 1 || coluna > 26)
        return {};
    return QString(QChar('A' + coluna - 1));
}

int IndiceLetraColuna(QChar letra)
{
    const QChar m = letra.toUpper();
    if (m < QLatin1Char('A') || m > QLatin1Char('Z'))
        return -1;
    return m.unicode() - 'A' + 1;
}

bool ImportaPlanilhaGrid(QTableWidget* grid, const QString& arquivo, const QString& celulaInicial, int colunaInicial,
                         int primeiraColunaGrid, int colunas, int linhas)
{
    const QString letra = LetraColuna(colunaInicial);
    if (letra.isEmpty())
        throw zv::Erro(QStringLiteral("Coluna inicial inválida para a leitura da planilha: %1.").arg(colunaInicial));
    // The start row is the digit after the letter; the start column comes from `colunaInicial`,
    // not from that letter. A text too short gives a null character, which fails the test. Both
    // checks throw before the file is opened.
    const QChar digito = celulaInicial.size() >= 2 ? celulaInicial[1] : QChar();
    if (digito < QLatin1Char('1') || digito > QLatin1Char('9'))
        throw zv::Erro(QStringLiteral("Célula inicial inválida para a leitura da planilha: \"%1\".").arg(celulaInicial));

    const zv::planilha::LeitorXlsx planilha(arquivo);
    // The offsets count what lies before the block: start cell "B3" with column 2 gives 2 rows and
    // 1 column, so i = 1 and j = 1 read row 3, column 2 of the sheet.
    const int deslocLinha = digito.digitValue() - 1;
    const int deslocColuna = IndiceLetraColuna(letra[0]) - 1;
    if (linhas <= 0)
        linhas = planilha.ultimaLinha() - deslocLinha;
    // Up to the last used column the count is the block's width (not the column's number, which
    // would run past the block when it does not start at column A).
    if (colunas <= 0)
        colunas = planilha.ultimaColuna() - deslocColuna;
    // A block that starts past the used area gives a negative count, read as nothing.
    linhas = std::max(linhas, 0);
    colunas = std::max(colunas, 0);

    // The heading takes one of the two extra rows, and the other is a spare table row under the
    // data.
    DefineLinhasGrid(grid, linhas + 2);
    for (int i = 1; i <= linhas; ++i)
        for (int j = 1; j <= colunas; ++j)
            DefineCelulaGrid(grid, primeiraColunaGrid + j - 1, i, planilha.texto(deslocLinha + i, deslocColuna + j));
    return true;
}

QTableWidget* GradeLista(QWidget* pai, const char* nome, const QStringList& titulos)
{
    auto* g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    g->setTabKeyNavigation(false);
    return g;
}

// `linha` is the table's own row, from 0, and it must exist already: a grid from GradeLista starts
// with none.
void PoeCelulaLista(QTableWidget* grade, int linha, int coluna, const QString& texto, bool direita)
{
    auto* i = new QTableWidgetItem(texto);
    if (direita)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grade->setItem(linha, coluna, i);
}

// Each shown column is saved under its rank among the shown ones as "field|width". With nome at
// 120, a hidden column and valor at 80, key 0 holds "nome|120" and key 1 "valor|80".
void GravaColunasIni(QTableView* grade, const QString& secao, const std::function<QString(int)>& campo)
{
    QHeaderView* h = grade->horizontalHeader();
    int posicao = 0;
    for (int visual = 0; visual < h->count(); ++visual) {
        const int logica = h->logicalIndex(visual);
        if (grade->isColumnHidden(logica))
            continue;
        GravaIniQuillon(secao, QString::number(posicao++), campo(logica) + QLatin1Char('|') + QString::number(h->sectionSize(logica)));
    }
}

// Places the columns from left to right, so a move does not disturb those already placed.
// `posicao` counts the columns placed, not the keys read: a saved field that is gone or hidden is
// skipped and leaves no gap.
void CarregaColunasIni(QTableView* grade, const QString& secao, const std::function<QString(int)>& campo)
{
    QHeaderView* h = grade->horizontalHeader();
    const int colunas = h->count();
    int posicao = 0;
    for (int i = 0; i < colunas; ++i) {
        const QString valor = LeIniQuillon(secao, QString::number(i));
        if (valor.isEmpty())
            continue;
        const QString nome = PegaCampo(valor, QStringLiteral("|"), 1);
        int logica = -1;
        for (int c = 0; c < colunas && !nome.isEmpty(); ++c)
            if (!grade->isColumnHidden(c) && campo(c) == nome)
                logica = c;
        if (logica < 0)
            continue;
        // The saved position counts the shown columns only.
        int destino = 0;
        for (int visual = 0, vistas = 0; visual < h->count(); ++visual) {
            if (grade->isColumnHidden(h->logicalIndex(visual)))
                continue;
            // With shown columns A and B around a hidden H, rank 1 is B at place 2: A counts as 0
            // and H not at all.
            if (vistas++ == posicao) {
                destino = visual;
                break;
            }
        }
        h->moveSection(h->visualIndex(logica), destino);
        bool ok = false;
        // A missing or unreadable width still restores the column's place and leaves its width as
        // it is.
        const int largura = PegaCampo(valor, QStringLiteral("|"), 2).toInt(&ok);
        if (ok && largura > 0)
            h->resizeSection(logica, largura);
        ++posicao;
    }
}

#include "moc_FuncoesGrade.cpp"
