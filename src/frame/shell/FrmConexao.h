#pragma once
#include <QDialog>
#include <optional>

class QComboBox;
class QLineEdit;
class QSpinBox;
class QStackedWidget;

// Our connection dialog (in place of the platform's connection-string editor): the embedded
// SQLite file, offered as the default, or a PostgreSQL server.
class TFrmConexao : public QDialog {
    Q_OBJECT
public:
    explicit TFrmConexao(const QString& semente, QWidget* parent = nullptr);
    // The edited connection string when confirmed, the seed unchanged when cancelled.
    static QString pede(QWidget* parent, const QString& semente);
    // The edited connection string when confirmed, nothing when cancelled.
    static std::optional<QString> escolhe(QWidget* parent, const QString& semente);
    QString stringConexao() const;

private:
    void ajustaTamanho();
    QComboBox* m_cbxTipo;
    QStackedWidget* m_paginas;
    QLineEdit* m_edtArquivo;
    QLineEdit* m_edtHost;
    QSpinBox* m_edtPorta;
    QLineEdit* m_edtBanco;
    QLineEdit* m_edtUsuario;
    QLineEdit* m_edtSenha;
};
