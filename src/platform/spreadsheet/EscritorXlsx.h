#pragma once
#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace zv::planilha {

// The look of a cell: number format, fill colour, font and alignment, and a thin black border on
// its four sides. A default-constructed style changes nothing.
struct EstiloCelula {
    enum Alinhamento { Padrao, Esquerda, Centro, Direita };
    QString formato;          // Excel number format ("0.00", "@" …); empty: general
    QColor fundo;             // solid fill; invalid: none
    QColor fonte;             // font colour; invalid: the default
    double tamanhoFonte = 0;  // points; 0: the workbook's default
    bool negrito = false;
    bool italico = false;
    Alinhamento alinhamento = Padrao;
    bool borda = false;

    bool vazio() const;
};

// Writes an .xlsx workbook. Rows and columns count from 1. The file is written by fecha();
// every failure throws zv::Erro with a message for the user.
class EscritorXlsx {
public:
    // `memoriaConstante` streams each row to disk as soon as a later row is started (for large
    // exports): rows must then be written in order, and texts are stored inline in the cells
    // instead of in the shared-strings table.
    explicit EscritorXlsx(const QString& arquivo, bool memoriaConstante = false);
    ~EscritorXlsx(); // closes the workbook when fecha() did not run (errors are then lost)
    EscritorXlsx(const EscritorXlsx&) = delete;
    EscritorXlsx& operator=(const EscritorXlsx&) = delete;

    // Starts a new worksheet; "Planilha1", "Planilha2" … when no name is given. The first
    // write without a worksheet starts one.
    void novaPlanilha(const QString& nome = {});

    // Writes a value: texts, integers and numbers (zv::Currency included), booleans, QDate
    // ("dd/mm/yyyy") and QDateTime ("dd/mm/yyyy hh:mm:ss"). A null or invalid value leaves the
    // cell empty.
    void escreve(int linha, int coluna, const QVariant& valor);
    // The same with an Excel number format ("0.00", "0.000", "0", "@" for text …).
    void escreve(int linha, int coluna, const QVariant& valor, const QString& formato);
    // The same with a whole style. An empty value still writes the cell when the style changes
    // its look (a coloured or bordered empty cell).
    void escreve(int linha, int coluna, const QVariant& valor, const EstiloCelula& estilo);
    // A formula ("=SUM(C2:C3)", English function names and commas, as Excel stores them) with the
    // value it gives, kept as its cached result so that readers that do not calculate see it.
    void escreveFormula(int linha, int coluna, const QString& formula, double resultado,
                        const EstiloCelula& estilo = {});
    // A text in bold (titles and column headers).
    void escreveNegrito(int linha, int coluna, const QString& texto);
    // Makes the cells a table in one of Excel's built-in styles (`estilo` 1 light, 2 medium, 3 dark,
    // with its number: 2 and 2 is "Table Style Medium 2"). The first row holds the headers, written
    // with these texts (unique, as Excel requires); the other cells keep what was written.
    void tabela(int primeiraLinha, int primeiraColuna, int ultimaLinha, int ultimaColuna, const QStringList& cabecalhos,
                int estilo, int numero);
    // Width of a column, in characters.
    void larguraColuna(int coluna, double largura);
    // Sets every column written so far to the width of its longest value (at most 80
    // characters) plus 2: the sheet opens with its columns fitted.
    void ajustaColunas();
    // Writes the file.
    void fecha();

private:
    void confere(int erro, const char* operacao) const;
    lxw_worksheet* planilha();
    lxw_format* formato(const QString& codigo);
    lxw_format* formato(const EstiloCelula& estilo);
    void mede(int coluna, const QVariant& valor, const QString& formato);
    void escreve(int linha, int coluna, const QVariant& valor, lxw_format* formato);

    QString m_arquivo;
    lxw_workbook* m_livro = nullptr;
    lxw_worksheet* m_planilha = nullptr;
    lxw_format* m_formatoData = nullptr;
    lxw_format* m_formatoMomento = nullptr;
    lxw_format* m_negrito = nullptr;
    int m_planilhas = 0;
    QHash<QString, lxw_format*> m_formatos;
    QHash<QString, lxw_format*> m_estilos;
    std::vector<int> m_larguras; // longest value written per column (index = column)
};

} // namespace zv::planilha
