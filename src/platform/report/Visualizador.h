#pragma once
#include "platform/report/Modelo.h"
#include "platform/report/SaidaTexto.h"

#include <QDialog>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace zv::rel {

// The report preview: maximised, without minimise and maximise buttons, on top, pages one under
// the other zoomed to the page width. Prints (print dialog) and saves PDF, .xlsx or RTF.
class Visualizador : public QDialog {
    Q_OBJECT
public:
    enum class Zoom { LarguraPagina, PaginaInteira, Fixo };

    explicit Visualizador(std::shared_ptr<const ModeloPaginas> modelo, QWidget* pai = nullptr);

    const ModeloPaginas& modelo() const { return *m_modelo; }
    int paginaAtual() const { return m_atual; } // from 0
    void irPara(int pagina);
    void defineZoom(Zoom zoom, double fator = 1.0);
    Zoom zoom() const { return m_zoom; }
    double pxPorMm() const { return m_k; }
    // Text mode: the print button hands the pages as text to `impressora` instead of showing the
    // print dialog (an empty one turns text mode off).
    void defineImpressoraTexto(ImpressoraTexto impressora) { m_impressoraTexto = std::move(impressora); }
    // Saves by the file's extension: .pdf, .xlsx or .rtf (zv::Erro on failure or another extension).
    void salvaComo(const QString& caminho);

    // A normal window instead of a maximised one, sized to the screen, with the whole page in view.
    void janelaNormal();

    // Maximises every open preview window, without minimise and maximise buttons, single border.
    static void maximizaTodos();
    static void maximiza(QWidget* janela);

public Q_SLOTS:
    void imprimir();
    void salvar();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void aplicaZoom();
    void atualizaPagina();
    QToolButton* botao(const QString& nome, const QString& texto, int icone);

    std::shared_ptr<const ModeloPaginas> m_modelo;
    QScrollArea* m_area;
    QWidget* m_conteudo;
    QVBoxLayout* m_folhasLayout;
    std::vector<QWidget*> m_folhas;
    QLabel* m_lblPagina;
    QComboBox* m_cmbZoom;
    Zoom m_zoom = Zoom::LarguraPagina;
    double m_fator = 1.0;
    double m_k = 1.0;
    int m_atual = 0;
    ImpressoraTexto m_impressoraTexto;
};

} // namespace zv::rel
